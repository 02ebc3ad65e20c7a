/*
 * Drives one input field through real frames and checks its text, its labels and the callbacks it
 * fires. SDL events go into the global Input through Frame, the hook set in SetUp hands them to
 * the canvas at the start of the next frame, and the field reports back through scene-data calls
 * to a counter on the canvas object. The scene names that counter's type and operations, so SetUp
 * registers them before a test loads anything. Every test calls Start first, because the field and
 * watcher pointers are null until then.
 */
#include "engine/ui/UIInputField.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "tests/engine/input/SdlEvents.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

namespace {

// Counts what the field reports through its scene-data calls.
class EditWatcher : public Engine::Component {
public:
    int changes = 0;
    int ends = 0;
    void Changed() { ++changes; }
    void Ended() { ++ends; }
};

// The target is the canvas object because FieldScene puts the EditWatcher there, and the operation
// has to be one of the names registered in SetUp.
nlohmann::json Call(const std::string& operation) {
    return {{"target", "@Canvas"}, {"component", "EditWatcher"}, {"operation", operation}};
}

// Anchors from 0 to 1 with a zero sizeDelta stretch the label over its whole parent. The name
// matters twice: the field's "@Canvas/Field/..." paths and Shown both find the label by it.
nlohmann::json Label(const std::string& name) {
    return {
        {"name", name},
        {"components",
         {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
          {{"type", "UIText"}}}}};
}

// A 400 x 60 field in the middle of a 1280 x 720 screen: pixels x 440 to 840, y 330 to 390.
nlohmann::json FieldScene(int limit, const std::string& text) {
    const nlohmann::json field = {{"name", "Field"},
                                  {"components",
                                   {{{"type", "RectTransform"}, {"sizeDelta", {400, 60}}},
                                    {{"type", "UIImage"}},
                                    {{"type", "UIInputField"},
                                     {"text", text},
                                     {"characterLimit", limit},
                                     {"textComponent", "@Canvas/Field/Text"},
                                     {"placeholder", "@Canvas/Field/Hint"},
                                     {"onValueChanged", {Call("Changed")}},
                                     {"onEndEdit", {Call("Ended")}}}}},
                                  {"children", {Label("Text"), Label("Hint")}}};
    return {{"objects",
             {{{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}, {{"type", "EditWatcher"}}}},
               {"children", {field}}}}}};
}

class UIInputFieldTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::ComponentRegistry::Global()
            .Describe<EditWatcher>("EditWatcher")
            .Operation("Changed", &EditWatcher::Changed)
            .Operation("Ended", &EditWatcher::Ended);
        // Input is global and outlives each test, so it is cleared here as well as in TearDown;
        // otherwise events or text-input state could leak between tests.
        input.Reset();
        input.SetViewport({1280, 720}, {1280, 720});
        // Dispatching at frame start lets events delivered just before RunFrames reach the field
        // within that same frame.
        runtime->onFrameStart = [this] { Engine::Canvas::DispatchInput(GetScene(), input); };
    }
    void TearDown() override {
        // The hook captures this fixture and reads its scene, so it is dropped before the base
        // class tears down.
        runtime->onFrameStart = nullptr;
        input.Reset();
        RuntimeFixture::TearDown();
    }

    // The empty frame runs before the lookups, so each test begins with a field that has already
    // been through one frame with no input.
    void Start(int limit, const std::string& text = {}) {
        Load(FieldScene(limit, text));
        Frame({});
        field = GetScene().FindObject("Field")->GetComponent<Engine::UIInputField>();
        watcher = GetScene().FindObject("Canvas")->GetComponent<EditWatcher>();
    }

    // The whole list is delivered before a single frame, so its events share that frame in list
    // order; steps that need separate frames need separate calls.
    void Frame(const std::vector<SDL_Event>& events) {
        SdlEvents::Deliver(input, events);
        RunFrames(1);
    }

    Engine::UIText& Shown(const std::string& label) {
        return *GetScene().FindObject("Field")->FindChild(label)->GetComponent<Engine::UIText>();
    }

    static SDL_Event Press(SDL_Keycode key, SDL_Scancode code) {
        return SdlEvents::Key(SDL_KEYDOWN, code, key);
    }
    // The height is fixed at 360, the middle of the field, so x alone decides a hit: 640 lies
    // within 440 to 840, while 100 misses on the left.
    static SDL_Event Tap(Uint32 type, float x) { return SdlEvents::Finger(type, 1, x, 360); }

    Engine::Input& input = Engine::Input::Global();
    Engine::UIInputField* field = nullptr;
    EditWatcher* watcher = nullptr;
};

// A limit of 0 means no limit, and each entry of typed gets a frame of its own. With typed empty,
// the initial text alone is put to the test.
struct TypingCase {
    const char* name;
    int limit;
    std::string initial;
    // "\b" stands for a press of Backspace.
    std::vector<std::string> typed;
    std::string expected;
};

class UIInputFieldTypingTest : public UIInputFieldTest, public ::testing::WithParamInterface<TypingCase> {};

// The limit counts characters, so Cyrillic and emoji are never cut in half, and Backspace takes a whole one.
TEST_P(UIInputFieldTypingTest, LimitAndBackspaceKeepWholeCharacters) {
    const TypingCase& c = GetParam();
    Start(c.limit, c.initial);
    // Editing is switched on directly, so these cases do not depend on tap handling.
    field->ActivateInputField();
    for (const std::string& typed : c.typed) {
        Frame({typed == "\b" ? Press(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE) : SdlEvents::Text(typed)});
    }
    // The stored text and the label are compared separately, since the label could lag behind the
    // field.
    EXPECT_EQ(field->text, c.expected);
    EXPECT_EQ(Shown("Text").text, c.expected);
}

// The Cyrillic case shows why bytes will not do: "Привет" is 6 characters but 12 bytes in UTF-8,
// so a limit of 5 keeps 10 bytes, whereas 5 bytes would end in the middle of the third letter.
INSTANTIATE_TEST_SUITE_P(
    Texts, UIInputFieldTypingTest,
    ::testing::Values(TypingCase{"NoLimit", 0, "", {"hello"}, "hello"},
                      TypingCase{"CyrillicCutAtTheLimit", 5, "", {"Привет"}, "Приве"},
                      TypingCase{"AnEmojiCountsAsOne", 3, "ab", {"🙂x"}, "ab🙂"},
                      TypingCase{"LettersOneByOneUpToTheLimit", 3, "", {"ж", "у", "к", "и"}, "жук"},
                      TypingCase{"BackspaceTakesAWholeEmoji", 0, "a🙂", {"\b"}, "a"},
                      TypingCase{"BackspaceOnNothingLeft", 0, "ж", {"\b", "\b"}, ""},
                      TypingCase{"TabAndNewlineLeftOut", 0, "", {"a\tb\n"}, "ab"},
                      TypingCase{"InitialTextCutToTheLimit", 4, "Привет!", {}, "Прив"}),
    TestSupport::ByName());

TEST_F(UIInputFieldTest, ATapStartsEditingAndReturnOrATapElsewhereEndsIt) {
    Start(0);
    Frame({SdlEvents::Text("x")});
    EXPECT_EQ(field->text, "") << "nothing is typed into a field that is not being edited";
    EXPECT_TRUE(Shown("Hint").Enabled());

    Frame({Tap(SDL_FINGERDOWN, 640)});
    Frame({Tap(SDL_FINGERUP, 640)});
    EXPECT_TRUE(field->IsEditing());
    EXPECT_TRUE(input.TextInputActive()) << "asks for the on-screen keyboard";
    EXPECT_FALSE(Shown("Hint").Enabled());
    // All three events fall in one frame: the three letters arrive as one text event and count as
    // one change, Return ends editing, and "!" then finds no field being edited.
    Frame({SdlEvents::Text("Ник"), Press(SDLK_RETURN, SDL_SCANCODE_RETURN), SdlEvents::Text("!")});
    EXPECT_EQ(field->text, "Ник") << "Return ends editing before what follows it";
    EXPECT_FALSE(field->IsEditing());
    EXPECT_FALSE(input.TextInputActive());
    EXPECT_EQ(watcher->changes, 1);
    EXPECT_EQ(watcher->ends, 1);

    // The field still holds "Ник" here. A finger going down outside is enough to end editing,
    // without a release, and raises the end count from 1 to 2.
    field->ActivateInputField();
    Frame({Tap(SDL_FINGERDOWN, 100)});
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(watcher->ends, 2);
    EXPECT_FALSE(Shown("Hint").Enabled()) << "the hint shows only over an empty field";
}

} // namespace
