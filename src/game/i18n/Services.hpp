#pragma once
// Where game code reaches the translation table: Services::i18n().
#include "game/i18n/I18n.hpp"

namespace game {

class Services {
public:
    // The table in use: I18n::Instance() unless another one was put in its place.
    static I18n& i18n();
    // Puts `table` in place of the current one (tests lay fixture tables this way); returns the
    // previous one.
    static I18n& setI18n(I18n& table);
    // Puts `table` in place (none: the packaged one again, made on the next ask) and returns the
    // one that was in place, none when nobody had asked yet; nothing is loaded. A scene that
    // brings its own table lends it this way for its lifetime.
    static I18n* exchange(I18n* table);

private:
    static I18n* table_;
};

} // namespace game
