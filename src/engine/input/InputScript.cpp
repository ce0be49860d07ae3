/*
 * Turns a line-based text script into commands and plays them as injected input events, one `step`
 * per frame. `parse` checks the syntax of the whole text before anything runs, while node names
 * are looked up when their command starts, against the scene as it is then. `step` calls `start`
 * for commands in order until one needs time; that one stays in `current_` and `advance` carries
 * it on in later frames. `current_` points into `commands_`, so the list must not change during
 * playback. A failure at run time goes through `fail` and ends the script for good.
 */
#include "engine/input/InputScript.hpp"

#include "engine/input/Input.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/scene/Scene.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>

namespace engine {

// One flat record serves all kinds; `kind` decides which of the other fields mean anything, and
// the rest keep their defaults.
struct InputScript::Command {
    enum class Kind { Click, RightClick, Down, Move, Up, Drag, Swipe, Pinch, Key, Type, Wait, Screenshot } kind;
    int line = 0;
    // A place: a node (path or unique name) or a reference point.
    struct Place {
        // Empty means that `point` holds the place; otherwise the name is looked up when the
        // command starts and `point` is ignored.
        std::string node;
        Vec2 point{};
    };
    Place at, to;
    // Stays 0 for clicks, which end on the frame after their press whatever the elapsed time.
    float seconds = 0;
    float amount = 0; // swipe distance, pinch scale
    Vec2 direction{};
    SDL_Keycode key = SDLK_UNKNOWN;
    uint16_t modifiers = 0;
    std::string text;
};

namespace {

using Command = InputScript::Command;
using Kind = Command::Kind;

// Matches the numbering in Input, where the mouse is pointer 0 and fingers start at 1.
constexpr int kMouse = 0;
constexpr int kFinger = 1, kSecondFinger = 2;
constexpr float kDragSeconds = 0.5f;
constexpr float kSwipeSeconds = 0.2f;
// In reference units; `start` multiplies it by the canvas scale, so a swipe covers the same share
// of the canvas at any resolution.
constexpr float kSwipeDistance = 600;
constexpr float kPinchSeconds = 0.5f;
constexpr float kPinchSpread = 300; // finger distance at the start of a pinch, reference units

// The returned views point into `s`, so its text has to outlive them. Runs of blanks and tabs
// count as one separator.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Trailing blanks leave `start` at the end of the text, which must not add an empty word.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::optional<float> number(std::string_view word) {
    float value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be a finite number: "1.5" passes, while "12px" stops early and "inf"
    // is refused. `place` then takes such a word for a node name.
    if (ec != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads a place at args[i]: two numbers, or one node name. Advances i.
std::optional<Command::Place> place(const std::vector<std::string_view>& args, size_t& i, std::string& error) {
    if (i >= args.size()) {
        error = "a node or X Y is missing";
        return std::nullopt;
    }
    // A first word that reads as a number commits to the coordinate form, so "click 12 Button" is
    // an error and not a click on a node called 12.
    if (auto x = number(args[i])) {
        auto y = i + 1 < args.size() ? number(args[i + 1]) : std::nullopt;
        if (!y) {
            error = "X Y needs two numbers";
            return std::nullopt;
        }
        i += 2;
        return Command::Place{"", {*x, *y}};
    }
    return Command::Place{std::string(args[i++]), {}};
}

bool parseKey(std::string_view keyName, Command& c) {
    // "ctrl+shift+a": modifiers, then SDL's key name.
    while (true) {
        auto plus = keyName.find('+');
        // A plus sign at the very end is the key itself. "ctrl++" first strips "ctrl+", then
        // leaves the loop with "+" as the key name.
        if (plus == std::string_view::npos || plus + 1 == keyName.size()) break;
        std::string mod(keyName.substr(0, plus));
        for (char& ch : mod) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        if (mod == "ctrl") c.modifiers |= KMOD_LCTRL;
        else if (mod == "shift") c.modifiers |= KMOD_LSHIFT;
        else if (mod == "alt") c.modifiers |= KMOD_LALT;
        else if (mod == "gui" || mod == "cmd") c.modifiers |= KMOD_LGUI;
        else return false;
        keyName = keyName.substr(plus + 1);
    }
    c.key = SDL_GetKeyFromName(std::string(keyName).c_str());
    return c.key != SDLK_UNKNOWN;
}

// Parses one line (without its comment); an empty error means success.
std::string parseLine(std::string_view line, Command& c) {
    auto all = words(line);
    // There is at least one word here, because `parse` skips blank lines and passes text that
    // starts with a non-blank character.
    std::string_view name = all.front();
    std::vector<std::string_view> args(all.begin() + 1, all.end());
    std::string error;
    // `used` must not exceed the argument count, since any other mismatch indexes `args` to name
    // the first surplus word.
    auto noMore = [&](size_t used) {
        return used == args.size() ? std::string{} : "unexpected '" + std::string(args[used]) + "'";
    };
    // Reads an optional duration as the last argument. Zero is allowed and makes the command
    // finish on the next frame.
    auto seconds = [&](size_t i, float fallback) -> std::string {
        if (i >= args.size()) {
            c.seconds = fallback;
            return {};
        }
        auto s = number(args[i]);
        if (!s || *s < 0) return "seconds must be a number of at least 0";
        c.seconds = *s;
        return noMore(i + 1);
    };

    if (name == "click" || name == "rightclick" || name == "down" || name == "move" || name == "up") {
        c.kind = name == "click"        ? Kind::Click
                 : name == "rightclick" ? Kind::RightClick
                 : name == "down"       ? Kind::Down
                 : name == "move"       ? Kind::Move
                                        : Kind::Up;
        size_t i = 0;
        auto at = place(args, i, error);
        if (!at) return error;
        // A node for clicks and hovers; a press or release alone goes where it is told.
        bool aims = c.kind == Kind::Click || c.kind == Kind::RightClick || c.kind == Kind::Move;
        if (!aims && !at->node.empty()) return std::string(name) + " takes X Y";
        c.at = *at;
        return noMore(i);
    }
    if (name == "drag") {
        c.kind = Kind::Drag;
        size_t i = 0;
        auto from = place(args, i, error);
        if (!from) return error;
        auto to = place(args, i, error);
        if (!to) return error;
        c.at = *from;
        c.to = *to;
        return seconds(i, kDragSeconds);
    }
    if (name == "swipe") {
        c.kind = Kind::Swipe;
        if (args.empty()) return "swipe needs left, right, up or down";
        // Directions are in window pixels with y down, so up is negative y.
        if (args[0] == "left") c.direction = {-1, 0};
        else if (args[0] == "right") c.direction = {1, 0};
        else if (args[0] == "up") c.direction = {0, -1};
        else if (args[0] == "down") c.direction = {0, 1};
        else return "swipe needs left, right, up or down, not '" + std::string(args[0]) + "'";
        c.amount = kSwipeDistance;
        if (args.size() > 1) {
            auto d = number(args[1]);
            if (!d || *d <= 0) return "swipe distance must be a positive number";
            c.amount = *d;
        }
        c.seconds = kSwipeSeconds;
        // With the distance left out there is one argument and not two; passing a plain 2 would
        // make `noMore` read past the end.
        return noMore(std::min<size_t>(args.size(), 2));
    }
    if (name == "pinch") {
        c.kind = Kind::Pinch;
        auto s = args.empty() ? std::nullopt : number(args[0]);
        if (!s || *s <= 0) return "pinch needs a scale above 0";
        c.amount = *s;
        c.seconds = kPinchSeconds;
        return noMore(1);
    }
    if (name == "key") {
        c.kind = Kind::Key;
        if (args.empty()) return "key needs a key name";
        if (!parseKey(args[0], c)) return "unknown key '" + std::string(args[0]) + "'";
        return noMore(1);
    }
    if (name == "wait") {
        c.kind = Kind::Wait;
        if (args.empty()) return "wait needs seconds";
        return seconds(0, 0);
    }
    if (name == "screenshot") {
        c.kind = Kind::Screenshot;
        if (args.empty()) return "screenshot needs a name";
        c.text = std::string(args[0]);
        return noMore(1);
    }
    return "unknown command '" + std::string(name) + "'";
}

// A node by '/'-separated path from the root, or by a name that occurs once in the tree.
Node* findNode(Node& root, const std::string& name, std::string& error) {
    // A hit here is returned at once; the uniqueness count below applies to names that this lookup
    // does not find.
    if (Node* n = root.find(name)) return n;
    if (name.find('/') != std::string::npos) {
        error = "no node at path '" + name + "'";
        return nullptr;
    }
    std::vector<Node*> found;
    std::function<void(Node&)> walk = [&](Node& n) {
        for (const auto& child : n.children()) {
            // Skipping a destroyed node skips its subtree too, so a node on its way out does not
            // make the name of its replacement ambiguous.
            if (child->isDestroyed()) continue;
            if (child->name() == name) found.push_back(child.get());
            walk(*child);
        }
    };
    walk(root);
    if (found.size() == 1) return found.front();
    error = found.empty() ? "no node named '" + name + "'"
                          : "the name '" + name + "' is not unique (" + std::to_string(found.size()) + " nodes)";
    return nullptr;
}

} // namespace

// `Command` is defined in this file, so the special members that may need the complete type are
// defaulted here.
InputScript::InputScript() = default;
InputScript::~InputScript() = default;
InputScript::InputScript(InputScript&&) noexcept = default;
InputScript& InputScript::operator=(InputScript&&) noexcept = default;

// The first bad line rejects the whole script. Blank and comment lines still count, so reported
// numbers match the source text.
std::optional<InputScript> InputScript::parse(std::string_view text, std::string sourceName) {
    InputScript script;
    script.source_ = std::move(sourceName);
    int number = 0;
    while (!text.empty()) {
        ++number;
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;
        line = line.substr(first);
        Command c{};
        c.line = number;
        std::string error;
        // Handled before the comment is cut and the words are split, which keeps '#' and repeated
        // blanks in the typed text: "type a  #1" types "a  #1".
        if (line.substr(0, 5) == "type " || line == "type") {
            // The text runs to the end of the line, '#' included.
            c.kind = Kind::Type;
            // A bare "type" has four characters; the minimum keeps the start inside the line and
            // gives the empty text that is reported next.
            c.text = std::string(line.substr(std::min<size_t>(5, line.size())));
            if (c.text.empty()) error = "type needs text";
        } else {
            // A comment needs a blank before its '#': "wait 1 # pause" becomes "wait 1", but
            // "click Item#2" keeps its full name.
            if (auto hash = line.find(" #"); hash != std::string_view::npos) line = line.substr(0, hash);
            error = parseLine(line, c);
        }
        if (!error.empty()) {
            Log::errorf("Input script ", script.source_, " line ", number, ": ", error);
            return std::nullopt;
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path) {
    auto text = readFile(path);
    if (!text) {
        Log::errorf("Input script ", path, ": cannot be read");
        return std::nullopt;
    }
    return parse(*text, path);
}

Vec2 InputScript::referenceToPixels(Scene& scene, Vec2 reference) {
    // The root's origin is the centre of the reference canvas, y up.
    return scene.root().world().apply({reference.x - kReferenceSize.x / 2, kReferenceSize.y / 2 - reference.y});
}

// Returns false so that callers can log and leave in one statement. The failed status is final,
// because `step` returns early unless the script is running.
bool InputScript::fail(const Command& command, const std::string& message) {
    Log::errorf("Input script ", source_, " line ", command.line, ": ", message);
    status_ = Status::Failed;
    return false;
}

// Call once per frame. A timed command gets no time in the frame that starts it; its first `dt` is
// added on the following call.
InputScript::Status InputScript::step(Scene& scene, Input& input, float dt) {
    if (status_ != Status::Running) return status_;
    if (current_) {
        elapsed_ += dt;
        if (!advance(scene, input, dt)) return status_;
        current_ = nullptr;
    }
    // Commands that need no time run back to back in one call, as do those that follow a timed
    // command which has just ended. `next_` moves on before `start`, so `line` reports the right
    // command even when it fails.
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_++];
        if (!start(c, scene, input)) return status_;
        if (current_) return status_; // a timed command: later frames carry it on
    }
    status_ = Status::Finished;
    return status_;
}

int InputScript::line() const {
    if (current_) return current_->line;
    // Between timed commands this is the line of the last command started, and 0 before the first
    // one.
    return next_ > 0 ? commands_[next_ - 1].line : 0;
}

bool InputScript::start(const Command& c, Scene& scene, Input& input) {
    // Gives the pixel position of a place at this moment. Drags and clicks keep the result in
    // `from_` and `to_`, so a node that moves afterwards is not followed.
    auto resolve = [&](const Command::Place& p, Vec2& out) {
        if (p.node.empty()) {
            out = referenceToPixels(scene, p.point);
            return true;
        }
        std::string error;
        Node* node = findNode(scene.root(), p.node, error);
        if (!node) return fail(c, error);
        if (!node->activeInHierarchy()) return fail(c, "node '" + node->path() + "' is not active");
        out = node->world().apply(node->rect().rect.center());
        return true;
    };
    Vec2 centre = referenceToPixels(scene, kReferenceSize / 2);
    float scale = scene.canvasScale();
    elapsed_ = 0;
    switch (c.kind) {
    case Kind::Click:
    case Kind::RightClick:
        if (!resolve(c.at, from_)) return false;
        // The move comes first so that the pointer is already over the target when the press
        // arrives.
        input.pointerMove(kMouse, from_);
        if (c.kind == Kind::Click) input.pointerDown(kMouse, from_);
        else input.rightButtonDown(from_);
        current_ = &c; // released on the next frame
        return true;
    case Kind::Move:
        if (!resolve(c.at, from_)) return false;
        input.pointerMove(kMouse, from_);
        return true;
    case Kind::Down:
    case Kind::Up: {
        // `parseLine` refuses node names for these two, so the point can be used directly.
        Vec2 at = referenceToPixels(scene, c.at.point);
        if (c.kind == Kind::Down) input.pointerDown(kMouse, at);
        else input.pointerUp(kMouse, at);
        return true;
    }
    case Kind::Drag:
        if (!resolve(c.at, from_) || !resolve(c.to, to_)) return false;
        input.pointerMove(kMouse, from_);
        input.pointerDown(kMouse, from_);
        current_ = &c;
        return true;
    case Kind::Swipe:
        // Centres the path on the canvas. A swipe right of 600 at scale 1 runs from 300 pixels
        // left of the centre to 300 right of it.
        from_ = centre - c.direction * (c.amount * scale / 2);
        to_ = centre + c.direction * (c.amount * scale / 2);
        input.pointerDown(kFinger, from_);
        current_ = &c;
        return true;
    case Kind::Pinch: {
        // Each finger starts half the spread from the centre, on a horizontal line: 150 pixels at
        // scale 1.
        Vec2 half{kPinchSpread * scale / 2, 0};
        input.pointerDown(kFinger, centre - half);
        input.pointerDown(kSecondFinger, centre + half);
        current_ = &c;
        return true;
    }
    case Kind::Key:
        // Press and release are queued in the same step, so a script cannot hold a key across
        // frames.
        input.keyDown(c.key, c.modifiers);
        input.keyUp(c.key);
        return true;
    case Kind::Type: input.text(c.text); return true;
    case Kind::Wait: current_ = &c; return true;
    case Kind::Screenshot:
        // Without a callback the command fails the script instead of being skipped, so a run
        // cannot finish with pictures missing.
        if (!screenshot) return fail(c, "screenshots are not available in this run");
        if (!screenshot(c.text)) return fail(c, "screenshot '" + c.text + "' could not be written");
        return true;
    }
    return true;
}

// Returns true once the command is over, and `step` then clears `current_`. The frame time is
// unnamed because `step` has already added it to `elapsed_`.
bool InputScript::advance(Scene& scene, Input& input, float) {
    const Command& c = *current_;
    // A duration of zero counts as complete, which also avoids dividing by it.
    float t = c.seconds > 0 ? std::min(1.f, elapsed_ / c.seconds) : 1.f;
    // Frame times do not add up exactly; a hair short of the end counts as the end.
    bool done = elapsed_ >= c.seconds - 1e-4f;
    switch (c.kind) {
    case Kind::Click: input.pointerUp(kMouse, from_); return true;
    case Kind::RightClick: input.rightButtonUp(from_); return true;
    case Kind::Drag:
    case Kind::Swipe: {
        int pointer = c.kind == Kind::Drag ? kMouse : kFinger;
        // `t` can still be just under 1 when `done` is set, so the last position is taken from
        // `to_` itself and the release lands exactly there.
        Vec2 at = done ? to_ : lerp(from_, to_, t);
        input.pointerMove(pointer, at);
        if (done) input.pointerUp(pointer, at);
        return done;
    }
    case Kind::Pinch: {
        Vec2 centre = referenceToPixels(scene, kReferenceSize / 2);
        // For a scale of 2 the spread grows from 300 to 600 reference units and is 450 halfway.
        // The centre and canvas scale are read again on each frame, so a resize during the pinch
        // is taken into account.
        float spread = kPinchSpread * scene.canvasScale() * lerp(1.f, c.amount, done ? 1.f : t);
        Vec2 half{spread / 2, 0};
        if (pinchHeld_) {
            // The fingers rest one frame at the final spread, so zoom controls read the full scale.
            pinchHeld_ = false;
            input.pointerUp(kFinger, centre - half);
            input.pointerUp(kSecondFinger, centre + half);
            return true;
        }
        input.pointerMove(kFinger, centre - half);
        input.pointerMove(kSecondFinger, centre + half);
        // The frame that reaches the final spread sets this and still reports the command as
        // unfinished; the next call lifts both fingers and clears it for a later pinch.
        pinchHeld_ = done;
        return false;
    }
    case Kind::Wait: return done;
    default: return true;
    }
}

} // namespace engine
