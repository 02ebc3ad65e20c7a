/*
 * Runs the localisation store, its labels and the language button on small scenes built in code,
 * then checks the shipped texts themselves. For the first part the fixture points the asset root
 * at a temporary folder with a word file; a test sets the device language, loads a menu, presses
 * the button and reads the labels back from the scene. The device language must be set before the
 * menu loads, because the store chooses its language as it starts. The last two tests read the
 * shipped assets: one compares the languages' keys, the other searches scenes and templates for
 * texts without a key.
 */
#include "tests/support/RuntimeFixture.h"

#include "engine/data/AssetPaths.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/UIText.h"
#include "gui/GuiComponents.h"
#include "gui/locale/LanguageButton.h"
#include "gui/locale/LocaleString.h"
#include "gui/locale/LocalizationManager.h"
#include "tests/support/TestNames.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace {

using TestSupport::RuntimeFixture;
using TestSupport::TempFolder;

// The device language comes from the environment; each test sets its own and puts the old one back.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const char* lang) {
        // Copied into a string at once: the pointer from getenv need not survive the setenv below.
        if (const char* old = std::getenv("LANG")) {
            old_ = old;
        }
        ::setenv("LANG", lang, 1);
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;
    ~ScopedLanguage() {
        if (old_) {
            ::setenv("LANG", old_->c_str(), 1);
        } else {
            ::unsetenv("LANG");
        }
    }

private:
    std::optional<std::string> old_;
};

// Nested and grouped entries, interleaved languages, a key that differs only in case.
const char* const WordsFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<Data>
  <EN Key="Level" Word="Level"/>
  <Menu>
    <RU Key="Level" Word="Уровень"/>
    <Deeper><EN Key="Language" Word="Language"/></Deeper>
  </Menu>
  <RU Key="Language" Word="Язык"/>
  <EN Key="LocLang" Word="English"/>
  <RU Key="LocLang" Word="Русский"/>
  <EN Key="level" Word="lower case"/>
</Data>
)";

// The key sits on the object and the text on its child, the layout TextOf reads. The text starts
// as "unset", so a label that nothing wrote cannot pass for a translated one.
nlohmann::json Label(const std::string& name, const std::string& key, bool active = true) {
    const nlohmann::json text = {{"name", "Text"}, {"components", {{{"type", "UIText"}, {"text", "unset"}}}}};
    return {{"name", name},
            {"active", active},
            {"components", {{{"type", "LocaleString"}, {"Key", key}}}},
            {"children", {text}}};
}

// Each test gets its own asset folder with Words.xml in it; the asset root is shared by the whole
// process, so it must be put back for the tests that read the shipped assets.
class LocalizationTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        GUI::RegisterGuiComponents(Engine::ComponentRegistry::Global());
        originalRoot = Engine::AssetPaths::Root();
        Engine::AssetPaths::SetRoot(assets.Path());
        std::filesystem::create_directories(assets.Path() / "locale");
        WriteFile("Words", WordsFile);
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        Engine::AssetPaths::SetRoot(originalRoot);
    }

    void WriteFile(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is
        // written out before a menu loads it. The locale folder must exist already; SetUp makes
        // it.
        std::ofstream(assets.Path() / "locale" / (name + ".xml")) << text;
    }

    // A store first, then a canvas with the labels and, if asked, a language button among them.
    void LoadMenu(const std::vector<std::string>& tags, const std::vector<nlohmann::json>& labels,
                  bool withButton, const std::string& file = "Words") {
        nlohmann::json children = labels;

        if (withButton) {
            children.push_back({{"name", "LanguageButton"},
                                {"components", {{{"type", "LanguageButton"}}}},
                                {"children", {{{"name", "Text"}, {"components", {{{"type", "UIText"}}}}}}}});
        }
        Load({{"objects",
               {{{"name", "Store"},
                 {"components", {{{"type", "LocalizationManager"}, {"tags", tags}, {"languageFile", file}}}}},
                {{"name", "Canvas"}, {"children", children}}}}});
        RunFrames(1);
    }

    std::string TextOf(const std::string& path) {
        return GetScene()
            .FindObject("Canvas")
            ->FindChild(path + "/Text")
            ->GetComponent<Engine::UIText>()
            ->text;
    }
    GUI::LanguageButton& Button() {
        return *GetScene()
                    .FindObject("Canvas")
                    ->FindChild("LanguageButton")
                    ->GetComponent<GUI::LanguageButton>();
    }
    std::string StoredLanguage() { return runtime->Prefs().GetString(LocalizationManager::LanguageKey); }

    TempFolder assets;
    std::filesystem::path originalRoot;
};

struct SystemLanguageCase {
    const char* lang;
    const char* tag;
    const char* levelWord;
};

class SystemLanguageTest : public LocalizationTest,
                           public ::testing::WithParamInterface<SystemLanguageCase> {};

TEST_P(SystemLanguageTest, EveryNewStoreStartsInTheDeviceLanguageWhateverWasStored) {
    const ScopedLanguage device(GetParam().lang);
    // XX is in neither the tags nor the word file, and no button press stored it; the new store
    // must write its own tag over it.
    runtime->Prefs().SetString(LocalizationManager::LanguageKey, "XX");
    LoadMenu({"EN", "RU"}, {Label("Title", "Level")}, false);
    EXPECT_EQ(LocalizationManager::Instance()->GetLang(), GetParam().tag);
    EXPECT_EQ(StoredLanguage(), GetParam().tag);
    EXPECT_EQ(TextOf("Title"), GetParam().levelWord);
}

// German is not among the tags EN and RU, and the store must then start in EN.
INSTANTIATE_TEST_SUITE_P(Devices, SystemLanguageTest,
                         ::testing::Values(SystemLanguageCase{"ru_RU.UTF-8", "RU", "Уровень"},
                                           SystemLanguageCase{"en_GB.UTF-8", "EN", "Level"},
                                           SystemLanguageCase{"de_DE.UTF-8", "EN", "Level"}),
                         [](const auto& each) {
                             // Cuts "ru_RU.UTF-8" to "ru_RU", as a test name may hold neither a
                             // dot nor a hyphen.
                             const std::string lang = each.param.lang;
                             return TestSupport::TestName(lang.substr(0, lang.find('.')));
                         });

// Once pressed, the button's language is kept over the device's at the next scene and the next start; a
// stored choice the store does not know falls back to the device's language.
TEST_F(LocalizationTest, ALanguageThePlayerPickedWinsOverTheDeviceAtEveryStart) {
    const ScopedLanguage device("en_US.UTF-8");
    LoadMenu({"EN", "RU"}, {Label("Title", "Level")}, true);
    Button().ChangeLanguage();
    RunFrames(1);
    // The second menu brings a new store while the device still says English, so RU can come only
    // from the stored choice.
    LoadMenu({"EN", "RU"}, {Label("Title", "Level")}, true);
    EXPECT_EQ(LocalizationManager::Instance()->GetLang(), "RU");
    EXPECT_EQ(TextOf("Title"), "Уровень");
    // A second preference store on the same folder reads what was written there, not the values
    // the runtime holds in memory.
    EXPECT_EQ(Engine::PreferenceStore(runtime->Prefs().Folder()).GetString(LocalizationManager::LanguageKey),
              "RU")
        << "saved for the next start";

    runtime->Prefs().SetString(LocalizationManager::LanguageKey, "XX");
    LoadMenu({"EN", "RU"}, {Label("Title", "Level")}, true);
    EXPECT_EQ(LocalizationManager::Instance()->GetLang(), "EN");
}

TEST_F(LocalizationTest, LookupIsExactAtAnyDepthAndAMissingKeyShowsAPlaceholderLoggedOnce) {
    const ScopedLanguage device("en_US.UTF-8");
    // Two labels share the missing key, so their two lookups must leave one log line between them.
    // The English entry for Language sits two groups deep in the word file.
    LoadMenu({"EN", "RU"},
             {Label("Title", "Language"), Label("Gap", "NoSuchKey"), Label("Gap2", "NoSuchKey")}, false);
    LocalizationManager& store = *LocalizationManager::Instance();
    EXPECT_EQ(TextOf("Title"), "Language");
    EXPECT_EQ(store.GetWord("RU", "Level"), "Уровень");
    // With no tag given the current language is used, EN here. LEVEL matches neither Level nor
    // level and comes back as the key itself in brackets.
    EXPECT_EQ(store.GetWord("level"), "lower case");
    EXPECT_EQ(store.GetWord("LEVEL"), "[LEVEL]");
    EXPECT_EQ(TextOf("Gap"), "[NoSuchKey]");
    EXPECT_EQ(TextOf("Gap2"), "[NoSuchKey]");
    size_t lines = 0;
    for (const Engine::LogLine& line : Engine::Log::Lines()) {
        lines += line.text.find("\"NoSuchKey\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Error), 0u);
}

TEST_F(LocalizationTest, TheLanguageButtonTogglesStoresAndRewritesTheLabelsAtTheEndOfTheFrame) {
    const ScopedLanguage device("en_US.UTF-8");
    LoadMenu({"EN", "RU"}, {Label("Title", "Level")}, true);
    // Composed of two words with a colon between: Language and LocLang, the language's name for
    // itself.
    EXPECT_EQ(TextOf("LanguageButton"), "Language: English");
    const std::vector<std::pair<std::string, std::string>> presses{
        {"RU", "Уровень"}, {"EN", "Level"}, {"RU", "Уровень"}};
    for (const auto& [tag, word] : presses) {
        Button().ChangeLanguage();
        // Checked before the frame runs: the choice is stored by the press itself, while the
        // labels wait for the end of the frame.
        EXPECT_EQ(StoredLanguage(), tag);
        RunFrames(1);
        EXPECT_EQ(TextOf("Title"), word);
    }
    EXPECT_EQ(TextOf("LanguageButton"), "Язык: Русский");
}

TEST_F(LocalizationTest, WithTheCurrentTagMissingFromTheTagsTheFirstPressSelectsTheFirstTag) {
    const ScopedLanguage device("en_US.UTF-8");
    // The device asks for EN but the tags hold RU alone, so the button finds no index and starts
    // at -1; the press moves it to 0.
    LoadMenu({"RU"}, {Label("Title", "Level")}, true);
    EXPECT_EQ(Button().curLang, -1);
    Button().ChangeLanguage();
    RunFrames(1);
    EXPECT_EQ(Button().curLang, 0);
    EXPECT_EQ(TextOf("Title"), "Уровень");
}

// Started follows both presses: Level, Уровень, Level. Later is switched on after the first press,
// takes RU as it starts, and keeps Уровень through the second press, because the button rewrites
// just the labels that were active when it came.
TEST_F(LocalizationTest, LabelsHiddenWhenTheButtonCameAreNotRewrittenButShowTheLanguageOfTheirStart) {
    const ScopedLanguage device("en_US.UTF-8");
    LoadMenu({"EN", "RU"}, {Label("Started", "Level"), Label("Later", "Level", false)}, true);
    Button().ChangeLanguage();
    RunFrames(1);
    GetScene().FindObject("Canvas")->FindChild("Later")->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(TextOf("Started"), "Уровень");
    EXPECT_EQ(TextOf("Later"), "Уровень");
    Button().ChangeLanguage();
    RunFrames(1);
    EXPECT_EQ(TextOf("Started"), "Level");
    EXPECT_EQ(TextOf("Later"), "Уровень");
}

struct BadFileCase {
    const char* name;
    const char* text;
};

class BadFileTest : public LocalizationTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFileTest, IsLoggedWithItsNameAndTheLabelsShowTheirKeys) {
    const ScopedLanguage device("en_US.UTF-8");
    Engine::Log::SetEcho(false);
    if (*GetParam().text) {
        WriteFile(GetParam().name, GetParam().text);
    }
    LoadMenu({"EN", "RU"}, {Label("Title", "Level")}, true, GetParam().name);
    Engine::Log::SetEcho(true);
    EXPECT_TRUE(Engine::Log::Contains("locale/" + std::string(GetParam().name) + ".xml"));
    EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Error), 1u);
    // Without a usable file the bare key is shown, not the bracketed form of a missing key. The
    // word in the bad files is x, so Level here cannot be a translation.
    EXPECT_EQ(TextOf("Title"), "Level");
    EXPECT_EQ(TextOf("LanguageButton"), "Language: LocLang");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(BadFileCase{"Unclosed", "<Data><EN Key=\"Level\" Word=\"x\"></Data>"},
                      BadFileCase{"NotData", "<Words><EN Key=\"Level\" Word=\"x\"/></Words>"},
                      BadFileCase{"Missing", ""}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Every language must know every key any language knows, and every key the game composes texts from.
TEST(ShippedLocalization, EveryLanguageHoldsTheSameKeysIncludingAllThatTheGameLooksUp) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((Engine::AssetPaths::Root() / "locale" / "Localization.xml").c_str()));
    const pugi::xml_node data = document.child("Data");
    std::map<std::string, std::set<std::string>> keys;
    for (const char* tag : {"EN", "RU"}) {
        // The XPath .// finds entries at any depth below Data, so grouped ones count too. Below,
        // insert gives false for a key already in the set, which reports a key given twice in one
        // language.
        for (const pugi::xpath_node& entry : data.select_nodes((std::string(".//") + tag).c_str())) {
            EXPECT_TRUE(entry.node().attribute("Word"))
                << tag << " " << entry.node().attribute("Key").value();
            EXPECT_TRUE(keys[tag].insert(entry.node().attribute("Key").value()).second)
                << tag << " twice: " << entry.node().attribute("Key").value();
        }
    }
    EXPECT_EQ(keys["EN"], keys["RU"]);
    // Looked up in EN alone: the comparison above already demands the same keys of RU.
    for (const char* key : {"Level", "Language", "LocLang", "Multiplayer", "Endless", "PvP", "Wave", "Result",
                            "Player1Wins", "Player2Wins", "Wins", "Win", "Fail",
                            // a match against another device
                            "NetWaiting", "NetLeaveAsk", "NetLeaveAskTouch", "NetGood", "NetFair", "NetPoor",
                            "NetNoLink", "NetWon", "NetLost", "NetTimeUp", "NetOpponentLeft", "NetOutOfSync",
                            "NetConnectionLost", "NetRefused"}) {
        EXPECT_TRUE(keys["EN"].contains(key)) << key;
    }
}

// A text in the data that a player reads must come from the localisation file: a label with a locale key,
// or a text that a component writes in the current language. The few that stay as they are say why.
class VisibleTexts {
public:
    // Texts the same in every language, and screens that are not the game's own words.
    static bool Exempt(const std::string& file, const std::string& text) {
        // The game's name; the close glyph.
        if (text == "Ragdoll Brawl" || text == "X") {
            return true;
        }
        // The engine's own demo shows both languages at once; the test screen stands in for an ad network's.
        return file == "EngineDemo.json" || file == "TestAdScreen.json";
    }
    // True when nothing but digits, spaces and these signs occurs: "12:30" and "100%" pass, "x2"
    // does not. An empty text passes too, so a label without text is not reported.
    static bool NumberOnly(const std::string& text) {
        return text.find_first_not_of("0123456789 :.,%+-/") == std::string::npos;
    }

    // Objects whose text a component writes from the localisation file: a switch's value, the language
    // button's label.
    static void NoteWritten(const nlohmann::json& object, const std::string& path,
                            std::set<std::string>& written) {
        for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
            // A switch names its label by "@" and a path; "@Canvas/Sound/Text" is noted as
            // "Canvas/Sound/Text", the form in which Walk builds its paths.
            if (component.contains("localeStrings") && component.value("text", "").starts_with("@")) {
                written.insert(component["text"].get<std::string>().substr(1));
            }
            if (component.value("type", "") == "LanguageButton") {
                written.insert(path);
            }
        }
        for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
            NoteWritten(child, path + "/" + child.value("name", ""), written);
        }
    }

    // The flag is passed by value, so a LocaleString covers its own object and everything below
    // it, but not its siblings.
    void Walk(const nlohmann::json& object, const std::string& path, bool localised) {
        for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
            localised = localised || component.value("type", "") == "LocaleString";
        }
        // The parent counts because the language button is noted by its own path while its text
        // sits in a child: Canvas/LanguageButton covers Canvas/LanguageButton/Text, but nothing
        // deeper.
        const bool isWritten = localised || written.contains(path) || written.contains(Parent(path));
        for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
            const std::string text = component.value("text", "");
            if (component.value("type", "") == "UIText" && !NumberOnly(text) && !isWritten &&
                !Exempt(file, text)) {
                untranslated.push_back(file + ": " + path + " \"" + text + "\"");
            }
        }
        for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
            Walk(child, path + "/" + child.value("name", ""), localised);
        }
    }
    // Canvas/Menu/Text gives Canvas/Menu. A root's path has no slash and comes back unchanged.
    static std::string Parent(const std::string& path) { return path.substr(0, path.rfind('/')); }

    // The file name and the written paths belong to the file being walked and must be set before
    // Walk; the untranslated texts gather over all files.
    std::string file;
    std::set<std::string> written;
    std::vector<std::string> untranslated;
};

TEST(ShippedLocalization, EveryTextAPlayerReadsInAnySceneOrTemplateHasALocaleKey) {
    VisibleTexts texts;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : std::filesystem::directory_iterator(Engine::AssetPaths::Root() / folder)) {
            if (entry.path().extension() != ".json" || entry.path().filename() == "build.json") {
                continue;
            }
            std::ifstream in(entry.path());
            const nlohmann::json document = nlohmann::json::parse(in);
            nlohmann::json roots = document.value("objects", nlohmann::json::array());
            // A file may list its roots under "objects" or hold a single one under "object"; both
            // end up in one list and are walked the same way.
            if (document.contains("object")) {
                roots.push_back(document["object"]);
            }
            texts.file = entry.path().filename().string();
            // Paths below a Canvas can recur from file to file, so a path noted in one must not
            // excuse a text in the next.
            texts.written.clear();
            for (const nlohmann::json& root : roots) {
                // A switch may point at an object earlier in the file or under another root, so
                // the noting of all roots ends before the first walk.
                VisibleTexts::NoteWritten(root, root.value("name", ""), texts.written);
            }
            for (const nlohmann::json& root : roots) {
                texts.Walk(root, root.value("name", ""), false);
            }
        }
    }
    EXPECT_TRUE(texts.untranslated.empty()) << ::testing::PrintToString(texts.untranslated);
}

} // namespace
