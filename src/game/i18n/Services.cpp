/*
 * Keeps one non-owning pointer to the table in use and falls back to I18n::Instance() on the first
 * ask.
 */
#include "game/i18n/Services.hpp"

namespace game {

I18n* Services::table_ = nullptr;

I18n& Services::i18n() {
    if (!table_) table_ = &I18n::Instance();
    return *table_;
}

I18n& Services::setI18n(I18n& table) {
    I18n& previous = i18n();
    table_ = &table;
    return previous;
}

I18n* Services::exchange(I18n* table) {
    I18n* previous = table_;
    table_ = table;
    return previous;
}

} // namespace game
