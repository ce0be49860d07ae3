/*
 * Joins an edit buffer, a laid-out Text and the keyboard focus into an editable field. Keys, typed
 * text and the pointer act on buffer_; after an edit or a key, edited copies the text to the Text
 * child, switches the placeholder and reports a change. For positions, placeOf turns a character
 * index into a place in the layout and offsetAt a window pixel into a byte offset, with buffer_
 * converting between characters and bytes. Each update scrolls the text to the caret, and the
 * "Caret" child calls back to draw it and the selection.
 */
#include "engine/text/TextField.hpp"

#include "engine/input/Focus.hpp"
#include "engine/scene/RectMask.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

class TextFieldCaret : public Graphic {
public:
    explicit TextFieldCaret(TextField& field) : field_(field) {}
    void draw(DrawContext& ctx) override {
        if (field_) field_->drawDecorations(ctx);
    }

private:
    Ref<TextField> field_;
};

void quad(DrawContext& ctx, const Affine& m, Rect r, Color c) {
    const Vec2 corners[4] = {m.apply({r.x, r.y + r.h}), m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}),
                             m.apply({r.x + r.w, r.y + r.h})};
    c.a *= ctx.alpha;
    ctx.list.addQuad(nullptr, corners, Rect{0, 0, 1, 1}, c);
}

} // namespace

TextField::TextField() : PointerHandler(PointerEvents(PointerEventType::Down) | PointerEvents::drag()) {}

void TextField::awake() {
    node().addComponent<RectMask>();
    // Tab reaches the field; Enter brings back the editing that Escape or Enter ended.
    node().addComponent<FocusStop>().activate = [this] {
        // input_ is null until the field is first focused, so activation does nothing before that.
        if (input_) focus(*input_);
    };
    auto child = [&](const char* name) -> Node& {
        Node& n = node().addChild(name);
        n.rect().stretch();
        return n;
    };
    placeholder_ = Ref<Text>(child("Placeholder").addComponent<Text>());
    placeholder_->color = Color{1, 1, 1, 0.45f};
    Text& text = child("Text").addComponent<Text>();
    text.setRichText(false);
    text.setWrapping(buffer_.multiLine());
    text_ = Ref<Text>(text);
    child("Caret").addComponent<TextFieldCaret>(*this);
}

void TextField::setText(std::string_view text) {
    buffer_.setText(text);
    editing_ = editing_ && focused_;
    edited(false);
}

void TextField::setMultiLine(bool multiLine) {
    std::string keep = buffer_.text();
    // The mode is fixed when a buffer is made, so a new one takes over the limit and the text. The
    // text is cleaned again: going to single-line turns "a\nb" into "a b".
    buffer_ = TextEditBuffer(multiLine, buffer_.maxLength());
    buffer_.setText(keep);
    if (text_) text_->setWrapping(multiLine);
    edited(false);
}

void TextField::setMaxLength(size_t maxLength) {
    buffer_.setMaxLength(maxLength);
    edited(false);
}

void TextField::setPlaceholder(std::string markup) {
    if (placeholder_) placeholder_->setText(std::move(markup));
}

void TextField::focus(Input& input) {
    input_ = &input;
    input.setTextFocus(this);
}

void TextField::blur() {
    if (input_ && input_->textFocus() == this) input_->clearTextFocus();
    else if (focused_) onFocusLost();
}

// Shown in the first half of each period: with 1 second, at 0.3 but not at 0.7. Setting blink_ to
// 0 therefore shows the caret at once.
bool TextField::caretVisible() const { return focused_ && std::fmod(blink_, caretBlinkPeriod) < caretBlinkPeriod / 2; }

void TextField::onFocusGained(Input& input) {
    input_ = &input;
    focused_ = true;
    editing_ = true;
    blink_ = 0;
    if (onSelect) onSelect();
}

void TextField::onFocusLost() {
    // Cleared first, so an onEndEdit callback run from here sees the field unfocused.
    focused_ = false;
    endEditing();
}

void TextField::endEditing() {
    if (!editing_) return;
    // Cleared before the callback: Enter ends the editing and then blurs, and a second call has to
    // find nothing left to report.
    editing_ = false;
    if (onEndEdit) onEndEdit(buffer_.text());
}

void TextField::onTextInput(std::string_view utf8) { edited(buffer_.insert(utf8)); }

void TextField::deleteSelection() { edited(buffer_.deleteSelection()); }

bool TextField::onTextKey(const TextKeyPress& press) {
    bool changed = false;
    switch (press.key) {
    case TextKey::Backspace: changed = buffer_.backspace(press.word); break;
    case TextKey::Delete: changed = buffer_.deleteForward(press.word); break;
    case TextKey::Left: buffer_.moveLeft(press.select, press.word); break;
    case TextKey::Right: buffer_.moveRight(press.select, press.word); break;
    case TextKey::Home: buffer_.moveHome(press.select); break;
    case TextKey::End: buffer_.moveEnd(press.select); break;
    case TextKey::Up: moveVertically(-1, press.select); break;
    case TextKey::Down: moveVertically(1, press.select); break;
    case TextKey::SelectAll: buffer_.selectAll(); break;
    case TextKey::Enter:
        if (buffer_.multiLine()) {
            changed = buffer_.insert("\n");
            break;
        }
        [[fallthrough]];
    case TextKey::Escape:
        // Ends the editing and goes on: Escape also closes the dialog, Enter also submits.
        endEditing();
        blur();
        return false;
    }
    edited(changed);
    return true;
}

void TextField::edited(bool changed) {
    blink_ = 0;
    if (text_) text_->setText(buffer_.text());
    if (placeholder_) placeholder_->node().setActive(buffer_.text().empty());
    if (changed && onValueChanged) onValueChanged(buffer_.text());
}

// Needs text_ set and a layout with at least one line, which layoutText makes even for empty text.
// An index past the last glyph gives the end of the text; after a final line break that is the
// start of the empty last line.
TextField::Place TextField::placeOf(size_t charIndex) {
    const TextLayout& l = text_->layout();
    if (charIndex < l.glyphs.size()) return {l.glyphs[charIndex].x, l.glyphs[charIndex].line};
    if (l.glyphs.empty()) return {l.lines[0].left, 0};
    const LaidGlyph& last = l.glyphs.back();
    if (text_->parsed().chars.back() == '\n') return {l.lines.back().left, l.lines.size() - 1};
    return {last.x + last.advance, last.line};
}

size_t TextField::offsetAt(Vec2 windowPixel) {
    if (!text_) return 0;
    const TextLayout& l = text_->layout();
    Vec2 p = text_->layoutToWindow().inverse().apply(windowPixel);
    size_t li = 0;
    while (li + 1 < l.lines.size() && p.y >= l.lines[li].top + l.lines[li].height) ++li;
    const LaidLine& line = l.lines[li];
    const std::u32string& chars = text_->parsed().chars;
    size_t end = line.endChar;
    // The break is left out so that a click to the right of a line puts the caret before the
    // break, not on the next line.
    if (end > line.firstChar && chars[end - 1] == '\n') --end;
    size_t index = end;
    for (size_t i = line.firstChar; i < end; ++i) {
        // The middle of a glyph decides: at x 10 with advance 8, a click at 13 goes before it and
        // one at 15 after.
        if (p.x < l.glyphs[i].x + l.glyphs[i].advance / 2) {
            index = i;
            break;
        }
    }
    return buffer_.offsetOfChar(index);
}

void TextField::moveVertically(int lines, bool select) {
    if (!buffer_.multiLine()) {
        lines < 0 ? buffer_.moveHome(select) : buffer_.moveEnd(select);
        return;
    }
    const TextLayout& l = text_->layout();
    Place at = placeOf(buffer_.charIndex(buffer_.caret()));
    long target = long(at.line) + lines;
    if (target < 0) return buffer_.setCaret(0, select);
    if (size_t(target) >= l.lines.size()) return buffer_.setCaret(buffer_.text().size(), select);
    const LaidLine& line = l.lines[size_t(target)];
    // Goes through window pixels so that offsetAt picks the nearest character at the same x;
    // aiming at the middle of the target line keeps rounding from landing on a neighbour.
    Vec2 window = text_->layoutToWindow().apply({at.x, line.top + line.height / 2});
    buffer_.setCaret(offsetAt(window), select);
}

void TextField::onPointerDown(const PointerEvent& e) {
    if (e.input) focus(*e.input);
    buffer_.setCaret(offsetAt(e.position));
    blink_ = 0;
}

void TextField::onDrag(const PointerEvent& e) {
    // The anchor stays where the press put it, so the drag selects from there.
    buffer_.setCaret(offsetAt(e.position), true);
    blink_ = 0;
}

void TextField::update(float dt) {
    blink_ += dt;
    keepCaretInView();
}

void TextField::keepCaretInView() {
    if (!text_) return;
    const TextLayout& l = text_->layout();
    Place at = placeOf(buffer_.charIndex(buffer_.caret()));
    const Rect& box = node().rect().rect;
    // Layout pixels are divided by the scale to compare them with the rect, which is in reference
    // units.
    float x = at.x / l.scale, top = l.lines[at.line].top / l.scale, bottom = top + l.lines[at.line].height / l.scale;
    // Scrolls just as far as needed: in a box 100 wide a caret at 130 gives 30, and a caret at 50
    // then changes nothing. The top is checked after the bottom, so it wins when a line is higher
    // than the box.
    if (x - scroll_.x > box.w) scroll_.x = x - box.w;
    if (x < scroll_.x) scroll_.x = x;
    if (bottom - scroll_.y > box.h) scroll_.y = bottom - box.h;
    if (top < scroll_.y) scroll_.y = top;
    text_->node().rect().anchoredPosition = {-scroll_.x, scroll_.y};
}

void TextField::drawDecorations(DrawContext& ctx) {
    if (!text_ || !focused_) return;
    const TextLayout& l = text_->layout();
    const Affine m = text_->layoutToWindow();
    if (buffer_.hasSelection()) {
        auto [from, to] = buffer_.selection();
        size_t a = buffer_.charIndex(from), b = buffer_.charIndex(to);
        for (const LaidLine& line : l.lines) {
            size_t s = std::max<size_t>(a, line.firstChar), e = std::min<size_t>(b, line.endChar);
            if (s >= e) continue;
            float x0 = placeOf(s).x;
            float x1 = e < line.endChar ? l.glyphs[e].x : l.glyphs[e - 1].x + l.glyphs[e - 1].advance;
            // A selected line break has no advance; the minimum of 2 pixels keeps it visible.
            quad(ctx, m, {x0, line.top, std::max(x1 - x0, 2.f), line.height}, selectionColor);
        }
    }
    if (caretVisible()) {
        Place at = placeOf(buffer_.charIndex(buffer_.caret()));
        const LaidLine& line = l.lines[at.line];
        // Two reference units wide but at least one pixel: scale 1.5 gives 3. The left edge is
        // rounded too, to whole layout pixels.
        float w = std::max(1.f, std::round(2 * l.scale));
        quad(ctx, m, {std::round(at.x - w / 2), line.top, w, line.height}, caretColor);
    }
}

} // namespace engine
