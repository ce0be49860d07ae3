/*
 * Edits UTF-8 text held as bytes, with byte offsets for the caret and the anchor and a cached
 * count of code points. Typing, pasting and setText go through insert, which cleans and cuts the
 * new piece before it touches the text; the delete calls go through erase. Both recount the length
 * and collapse the selection, so a new way to change the text must also keep length_ and the
 * offsets in step. The move calls end in setCaret, which clamps and snaps.
 */
#include "engine/text/TextEditBuffer.hpp"

#include "engine/text/Utf8.hpp"

#include <algorithm>

namespace engine {
namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool isSpaceByte(char c) { return c == ' ' || c == '\n' || c == '\t'; }

// Counts the bytes that start a code point: the two bytes C3 A9 give 1.
size_t countCodePoints(std::string_view s) {
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return !isContinuation(c); }));
}

} // namespace

std::string TextEditBuffer::clean(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        char32_t cp = utf8::decode(text, pos);
        if (cp == '\r') {
            // The CR is dropped and the next pass handles the LF; a lone CR becomes a line break
            // itself.
            if (pos < text.size() && text[pos] == '\n') continue; // CR LF is one break
            cp = '\n';
        }
        if (cp == '\t') cp = ' ';
        if (cp == '\n' && !multiLine_) cp = ' ';
        if ((cp < 0x20 && cp != '\n') || cp == 0x7F) continue;
        utf8::append(out, cp);
    }
    return out;
}

void TextEditBuffer::recount() { length_ = countCodePoints(text_); }

void TextEditBuffer::setText(std::string_view text) {
    text_.clear();
    length_ = 0;
    caret_ = anchor_ = 0;
    insert(text);
}

void TextEditBuffer::setMaxLength(size_t maxLength) {
    maxLength_ = maxLength;
    if (maxLength_ && length_ > maxLength_) {
        // The cut falls on a code point boundary, so a caret or anchor clamped to the new end is
        // on one too.
        text_.resize(offsetOfChar(maxLength_));
        recount();
        caret_ = std::min(caret_, text_.size());
        anchor_ = std::min(anchor_, text_.size());
    }
}

std::pair<size_t, size_t> TextEditBuffer::selection() const { return {std::min(caret_, anchor_), std::max(caret_, anchor_)}; }

std::string TextEditBuffer::selectedText() const {
    auto [from, to] = selection();
    return text_.substr(from, to - from);
}

void TextEditBuffer::setCaret(size_t offset, bool select) {
    caret_ = utf8::boundaryBefore(text_, std::min(offset, text_.size()));
    if (!select) anchor_ = caret_;
}

void TextEditBuffer::selectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

void TextEditBuffer::erase(size_t from, size_t to) {
    text_.erase(from, to - from);
    recount();
    caret_ = anchor_ = from;
}

bool TextEditBuffer::insert(std::string_view typed) {
    std::string piece = clean(typed);
    auto [from, to] = selection();
    // The selection is about to be replaced, so its characters don't count against the limit. With
    // limit 5 and "ell" selected in "hello", 2 are kept and 3 fit: pasting "abcd" gives "habco"
    // with the caret at 4.
    size_t kept = length_ - countCodePoints(std::string_view(text_).substr(from, to - from));
    if (maxLength_) {
        size_t room = maxLength_ > kept ? maxLength_ - kept : 0;
        size_t cut = 0;
        for (size_t n = 0; cut < piece.size() && n < room; ++n) cut = next(piece, cut);
        piece.resize(cut);
    }
    // With nothing to put in, the selection stays as it was and is not deleted.
    if (piece.empty()) return false;
    text_.replace(from, to - from, piece);
    recount();
    caret_ = anchor_ = from + piece.size();
    return true;
}

bool TextEditBuffer::deleteSelection() {
    if (!hasSelection()) return false;
    auto [from, to] = selection();
    erase(from, to);
    return true;
}

bool TextEditBuffer::backspace(bool word) {
    if (deleteSelection()) return true;
    if (caret_ == 0) return false;
    erase(word ? wordStartBefore(caret_) : previous(caret_), caret_);
    return true;
}

bool TextEditBuffer::deleteForward(bool word) {
    if (deleteSelection()) return true;
    if (caret_ == text_.size()) return false;
    size_t from = caret_;
    erase(from, word ? wordEndAfter(caret_) : next(caret_));
    return true;
}

void TextEditBuffer::moveLeft(bool select, bool word) {
    // A plain arrow collapses a selection to its near edge instead of moving a step; a word move
    // starts from the caret.
    if (hasSelection() && !select && !word) return setCaret(selection().first);
    setCaret(word ? wordStartBefore(caret_) : previous(caret_), select);
}

void TextEditBuffer::moveRight(bool select, bool word) {
    if (hasSelection() && !select && !word) return setCaret(selection().second);
    setCaret(word ? wordEndAfter(caret_) : next(caret_), select);
}

void TextEditBuffer::moveHome(bool select) {
    // The search starts before the caret, so a caret just after a break stays on its own line. At
    // 0, caret_ - 1 would wrap round and search the whole text.
    size_t lineStart = caret_ == 0 ? std::string::npos : text_.rfind('\n', caret_ - 1);
    setCaret(lineStart == std::string::npos ? 0 : lineStart + 1, select);
}

void TextEditBuffer::moveEnd(bool select) {
    size_t lineEnd = text_.find('\n', caret_);
    setCaret(lineEnd == std::string::npos ? text_.size() : lineEnd, select);
}

size_t TextEditBuffer::previous(size_t offset) const { return offset == 0 ? 0 : utf8::boundaryBefore(text_, offset - 1); }

size_t TextEditBuffer::next(size_t offset) const { return next(text_, offset); }

size_t TextEditBuffer::next(std::string_view s, size_t offset) {
    if (offset >= s.size()) return s.size();
    ++offset;
    while (offset < s.size() && isContinuation(s[offset])) ++offset;
    return offset;
}

// Skips spaces, then the word: in "foo bar  " offset 9 gives 4. The separators are ASCII, so the
// stop is on a code point boundary.
size_t TextEditBuffer::wordStartBefore(size_t offset) const {
    while (offset > 0 && isSpaceByte(text_[offset - 1])) --offset;
    while (offset > 0 && !isSpaceByte(text_[offset - 1])) --offset;
    return offset;
}

size_t TextEditBuffer::wordEndAfter(size_t offset) const {
    while (offset < text_.size() && isSpaceByte(text_[offset])) ++offset;
    while (offset < text_.size() && !isSpaceByte(text_[offset])) ++offset;
    return offset;
}

size_t TextEditBuffer::charIndex(size_t offset) const {
    return countCodePoints(std::string_view(text_).substr(0, std::min(offset, text_.size())));
}

size_t TextEditBuffer::offsetOfChar(size_t index) const {
    size_t offset = 0;
    for (size_t n = 0; n < index && offset < text_.size(); ++n) offset = next(offset);
    return offset;
}

} // namespace engine
