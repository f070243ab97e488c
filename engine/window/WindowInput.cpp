/*
 * Turns the tab-separated lines queued by the web page into router calls, and switches the app
 * between paused and running. ReadPageEvents cuts the text into lines and ReadLine parses each
 * into a PageEvent. DeliverPageEvent then sends pointer events straight on and sorts keys into
 * named keys, typed characters and the rest, which it drops.
 */
#include "engine/window/WindowInput.h"

#include <cstdlib>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/PointerRouter.h"

namespace engine {

// The early return lets a window report the same state twice without cancelling gestures or
// touching the audio again. Gestures are cancelled before the engine's state changes, and only on
// the way into a pause.
void SetAppPaused(Engine& engine, PointerRouter* router, bool paused) {
    if (engine.paused() == paused) return;
    if (paused && router) router->CancelAll();
    AudioDevice::PauseAll(paused);
    engine.SetPaused(paused);
}

namespace {

// Gives at least one field, even for an empty line, so ReadLine can use f[0] unchecked. The fields
// are views into the line's text and must not outlive it.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

bool ReadNumber(std::string_view text, float& out) {
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // strtof stops at the first character it cannot use, so "12px" leaves "px" and fails; only NaN
    // differs from itself.
    if (copy.empty() || *end != '\0' || value != value) return false;
    out = value;
    return true;
}

std::optional<PageEvent> ReadLine(std::string_view line) {
    const std::vector<std::string_view> f = Fields(line);
    PageEvent event;
    if (f[0] == "key" && f.size() == 3 && !f[1].empty()) {
        event.kind = PageEvent::Kind::Key;
        event.key = std::string(f[1]);
        event.shift = f[2] == "1";
        return event;
    }
    if (f.size() != 4) return std::nullopt;
    if (f[0] == "down") event.kind = PageEvent::Kind::PointerDown;
    else if (f[0] == "move") event.kind = PageEvent::Kind::PointerMove;
    else if (f[0] == "up") event.kind = PageEvent::Kind::PointerUp;
    else return std::nullopt;
    float id = 0;
    if (!ReadNumber(f[1], id) || !ReadNumber(f[2], event.position.x) || !ReadNumber(f[3], event.position.y))
        return std::nullopt;
    event.pointerId = static_cast<int>(id);
    return event;
}

// A key that types: exactly one character, not a control character.
bool TypesOneCharacter(std::string_view key) {
    const auto lead = static_cast<unsigned char>(key[0]);
    // The lead byte gives the UTF-8 length: "é" is C3 A9, and 0xC3 >> 5 is 6, so 2 bytes, which
    // matches its size. "Shift" starts with an ASCII byte, so length 1 against size 5 fails and
    // the name is not typed.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || key.size() != length) return false;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(key[i]) & 0xC0) != 0x80) return false;
    return length > 1 || (lead >= 0x20 && lead != 0x7F);
}

}  // namespace

std::vector<PageEvent> ReadPageEvents(std::string_view lines) {
    std::vector<PageEvent> events;
    while (!lines.empty()) {
        const size_t end = lines.find('\n');
        const std::string_view line = lines.substr(0, end);
        // With no newline left the rest goes at once; npos + 1 would wrap to 0, remove nothing and
        // loop for ever.
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
        if (line.empty()) continue;
        if (std::optional<PageEvent> event = ReadLine(line)) events.push_back(std::move(*event));
        else Log::Warning("[WebWindow] Unreadable page event \"" + std::string(line) + "\"");
    }
    return events;
}

std::optional<KeyPress::Key> NamedPageKey(std::string_view key) {
    using Key = KeyPress::Key;
    if (key == "Backspace") return Key::Backspace;
    if (key == "Enter") return Key::Enter;
    if (key == "Escape" || key == "Esc" || key == "GoBack" || key == "BrowserBack") return Key::Escape;
    if (key == " " || key == "Spacebar") return Key::Space;
    if (key == "Tab") return Key::Tab;
    if (key == "ArrowLeft" || key == "Left") return Key::Left;
    if (key == "ArrowRight" || key == "Right") return Key::Right;
    if (key == "ArrowUp" || key == "Up") return Key::Up;
    if (key == "ArrowDown" || key == "Down") return Key::Down;
    return std::nullopt;
}

void DeliverPageEvent(PointerRouter& router, const PageEvent& event) {
    switch (event.kind) {
        case PageEvent::Kind::PointerDown: router.PointerDown(event.position, event.pointerId); return;
        case PageEvent::Kind::PointerMove: router.PointerMove(event.position, event.pointerId); return;
        case PageEvent::Kind::PointerUp: router.PointerUp(event.position, event.pointerId); return;
        case PageEvent::Kind::Key: break;
    }
    // Names are tried first because a space would also pass as a typed character.
    if (const std::optional<KeyPress::Key> named = NamedPageKey(event.key)) {
        if (*named == KeyPress::Key::Space && router.wantsTextInput()) router.SendText(" ");
        else router.SendKey({*named, "", event.shift});
    } else if (TypesOneCharacter(event.key)) {
        if (router.wantsTextInput()) router.SendText(event.key);
        else router.SendKey({KeyPress::Key::Text, event.key});
    }
}

}  // namespace engine
