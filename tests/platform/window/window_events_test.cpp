/*
 * Feeds hand-made SDL events to the code that turns them into window events and checks the
 * pointer, key, focus and resize results without opening a window. The fixture's translator lives
 * for a whole test, so a press in one batch still counts in the next, while the output is cleared
 * each time. The lifecycle test calls its filter directly, then drains what it recorded. The last
 * test asks for a real window with a driver that can't work.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/window/window.h"
#include "platform/window/window_events.h"

namespace toval {
namespace {

// A 640 x 360 window whose drawable has twice the pixels (a high-density screen).
const glm::ivec2 kWindow(640, 360);
const glm::ivec2 kDrawable(1280, 720);

// Takes x and y in window units, as SDL reports a mouse, not in drawable pixels. The default which
// of 0 stands for a real mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Takes x and y as fractions of the window from 0 to 1, with y counted down from the top.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = touch;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class EventTranslatorTest : public ::testing::Test {
protected:
    // Returns a reference to the one out_ of the fixture, so the next call overwrites what an
    // earlier reference shows: check a batch before feeding another. The translator is not reset
    // and remembers who holds the pointer.
    const WindowEvents& feed(std::initializer_list<SDL_Event> events) {
        out_.clearEvents();
        for (const SDL_Event& e : events) translator_.translate(e, kWindow, kDrawable, out_);
        return out_;
    }

    EventTranslator translator_;
    WindowEvents out_;
};

void expectPointer(const PointerEvent& e, PointerAction action, glm::vec2 position) {
    EXPECT_EQ(e.action, action);
    EXPECT_NEAR(e.position.x, position.x, 1e-3f);
    EXPECT_NEAR(e.position.y, position.y, 1e-3f);
}

TEST_F(EventTranslatorTest, MousePixelsCountFromTheBottomLeftOfTheDrawable) {
    const WindowEvents& out = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)});
    ASSERT_EQ(out.pointer.size(), 1u);
    // The position is the middle of the mouse's unit, scaled by 2 and flipped: x = (10 + 0.5) * 2
    // = 21 and y = 720 - (20 + 0.5) * 2 = 679.
    expectPointer(out.pointer[0], PointerAction::Down, {21.0f, 679.0f});
    EXPECT_TRUE(out.pointerHeld);
    const WindowEvents& up = feed({mouseButton(SDL_MOUSEBUTTONUP, 639, 359)});
    ASSERT_EQ(up.pointer.size(), 1u);
    expectPointer(up.pointer[0], PointerAction::Up, {1279.0f, 1.0f});
    EXPECT_FALSE(up.pointerHeld);
}

TEST_F(EventTranslatorTest, FingerFractionsBecomeDrawablePixels) {
    const WindowEvents& out = feed({finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
                                    finger(SDL_FINGERUP, 7, 1.0f, 0.0f)});
    ASSERT_EQ(out.pointer.size(), 3u);
    // A finger gets no half-unit shift: 0.25 * 1280 = 320 and (1 - 0.75) * 720 = 180.
    expectPointer(out.pointer[0], PointerAction::Down, {320.0f, 180.0f});
    expectPointer(out.pointer[1], PointerAction::Move, {640.0f, 360.0f});
    expectPointer(out.pointer[2], PointerAction::Up, {1280.0f, 720.0f});
    EXPECT_FALSE(out.pointerHeld);
}

TEST_F(EventTranslatorTest, EventsSdlMakesUpFromTheOtherDeviceAreIgnored) {
    const WindowEvents& out =
        feed({mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
              mouseMotion(6, 6, SDL_TOUCH_MOUSEID), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    // SDL can report one press both as a touch and as a mouse event; taking both would count it
    // twice.
    EXPECT_TRUE(out.pointer.empty());
    EXPECT_FALSE(out.pointerHeld);
}

TEST_F(EventTranslatorTest, OnlyTheFirstPressOwnsThePointer) {
    const WindowEvents& out = feed({finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
                                    finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1),
                                    mouseMotion(2, 2), finger(SDL_FINGERUP, 2, 0.8f, 0.8f)});
    ASSERT_EQ(out.pointer.size(), 1u) << "the second finger and the mouse do nothing while the first finger is down";
    EXPECT_TRUE(out.pointerHeld);
    // Lifting the owning finger frees the pointer within the batch, so the mouse press right after
    // it is taken.
    const WindowEvents& later = feed({finger(SDL_FINGERUP, 1, 0.2f, 0.2f), mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1)});
    ASSERT_EQ(later.pointer.size(), 2u);
    EXPECT_EQ(later.pointer[0].action, PointerAction::Up);
    EXPECT_EQ(later.pointer[1].action, PointerAction::Down);
}

TEST_F(EventTranslatorTest, MovesBetweenPressesMergeAndKeepTheirOrder) {
    const WindowEvents& out = feed({mouseMotion(1, 1), mouseMotion(2, 2), mouseButton(SDL_MOUSEBUTTONDOWN, 3, 3),
                                    mouseMotion(4, 4), mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONUP, 6, 6)});
    // Six events give four entries: a press or release ends a run of moves, and a run keeps just
    // its last position, here (2, 2) as 2.5 * 2 = 5 and 720 - 5 = 715.
    ASSERT_EQ(out.pointer.size(), 4u);
    expectPointer(out.pointer[0], PointerAction::Move, {5.0f, 715.0f});
    EXPECT_EQ(out.pointer[1].action, PointerAction::Down);
    expectPointer(out.pointer[2], PointerAction::Move, {11.0f, 709.0f});
    EXPECT_EQ(out.pointer[3].action, PointerAction::Up);
}

TEST_F(EventTranslatorTest, LosingFocusLetsGoOfThePointer) {
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100)});
    const WindowEvents& out = feed({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(out.focused, false);
    ASSERT_EQ(out.pointer.size(), 1u);
    // The translator makes up this release, since the real one may not reach a window without
    // focus.
    EXPECT_EQ(out.pointer[0].action, PointerAction::Up);
    EXPECT_FALSE(out.pointerHeld);
    EXPECT_TRUE(feed({mouseButton(SDL_MOUSEBUTTONUP, 100, 100)}).pointer.empty()) << "no second release";
    EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}).focused, true);
}

TEST_F(EventTranslatorTest, KeysBackAndLettersWithoutRepeats) {
    const WindowEvents& out = feed(
        {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_AC_BACK),
         key(SDL_KEYDOWN, SDLK_q), key(SDL_KEYDOWN, SDLK_q, 1), key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_z)});
    // Seven events leave five: the repeated q and Return are dropped.
    ASSERT_EQ(out.keys.size(), 5u);
    EXPECT_EQ(out.keys[0].key, "back");
    EXPECT_TRUE(out.keys[0].down);
    EXPECT_EQ(out.keys[1].key, "back");
    EXPECT_FALSE(out.keys[1].down);
    EXPECT_EQ(out.keys[2].key, "back");
    EXPECT_EQ(out.keys[3].key, "q");
    EXPECT_EQ(out.keys[4].key, "z");
    EXPECT_FALSE(out.keys[4].down);
}

TEST_F(EventTranslatorTest, ResizeAndQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const WindowEvents& out = feed({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), quit});
    EXPECT_TRUE(out.resized);
    EXPECT_TRUE(out.quitRequested);
    const WindowEvents& next = feed({});
    EXPECT_FALSE(next.resized);
    EXPECT_FALSE(next.quitRequested);
}

TEST(LifecycleWatch, RecordsAndDropsLifecycleEvents) {
    LifecycleWatch watch;
    auto send = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return LifecycleWatch::filter(&watch, &e);
    };
    // SDL reads 0 from an event filter as drop the event and 1 as keep it.
    EXPECT_EQ(send(SDL_APP_WILLENTERBACKGROUND), 0);
    EXPECT_EQ(send(SDL_APP_DIDENTERBACKGROUND), 0);
    EXPECT_EQ(send(SDL_MOUSEMOTION), 1) << "other events stay in the queue";
    WindowEvents out;
    watch.drain(out);
    EXPECT_EQ(out.paused, true);

    out.clearEvents();
    send(SDL_APP_DIDENTERBACKGROUND);
    send(SDL_APP_DIDENTERFOREGROUND);
    send(SDL_APP_LOWMEMORY);
    watch.drain(out);
    EXPECT_EQ(out.paused, false) << "the latest state wins";
    EXPECT_TRUE(out.lowMemory);

    out.clearEvents();
    // The drain before this one emptied the watch, so with nothing new sent paused has no value.
    watch.drain(out);
    EXPECT_FALSE(out.paused.has_value());
    send(SDL_APP_TERMINATING);
    watch.drain(out);
    EXPECT_TRUE(out.quitRequested);
}

TEST(Window, FailsWithAMessageWhenNoVideoDriverWorks) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied, because setenv may invalidate the pointer getenv gave.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(Window::create({}, error), nullptr);
    EXPECT_NE(error.find("SDL video"), std::string::npos) << error;
    // Puts the environment back for later tests in this process; a variable that was not set is
    // removed, not left empty. The checks above are EXPECTs, so a failed one still gets here.
    previous != nullptr ? setenv("SDL_VIDEODRIVER", saved.c_str(), 1) : unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace toval
