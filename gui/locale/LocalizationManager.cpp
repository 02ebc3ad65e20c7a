/*
 * Loads the words of each listed language from an XML file and looks them up by tag and key.
 * Loading runs once, from OnCreate or the first Instance call, whichever comes first: EnsureLoaded
 * settles the language, then ReadFile fills the word maps. GetWord reads those maps and falls back
 * to the key or a placeholder. SetLang and ChooseLang keep the current tag and the preference
 * store in step.
 */
#include "gui/locale/LocalizationManager.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemPaths.h"

#include <algorithm>

using Engine::Log;

Engine::Handle<LocalizationManager> LocalizationManager::instance;

namespace {

constexpr const char* DocumentElement = "Data";
constexpr const char* KeyAttribute = "Key";
constexpr const char* WordAttribute = "Word";

// Every device language other than "ru" gives English.
std::string SystemTag() {
    return Engine::SystemPaths::SystemLanguage() == "ru" ? "RU" : "EN";
}

// Entries may sit at any depth inside the document element. The walk is iterative and reads no deeper
// than any real file nests, so a hostile file cannot exhaust the stack; returns false when it skipped some.
constexpr int MaxEntryDepth = 64;

bool CollectEntries(const pugi::xml_node& parent, const std::string& tag,
                    std::vector<pugi::xml_node>& entries) {
    struct Walker : pugi::xml_tree_walker {
        const std::string& tag;
        std::vector<pugi::xml_node>& entries;
        bool complete = true;
        Walker(const std::string& wanted, std::vector<pugi::xml_node>& found) : tag(wanted), entries(found) {}
        bool for_each(pugi::xml_node& node) override {
            // Direct children of the starting node have depth 0, so depths 0 to 63 are read. Any
            // node found deeper, even plain text, marks the result as incomplete, but the walk
            // goes on to collect the remaining entries.
            if (depth() >= MaxEntryDepth) {
                complete = false;
            } else if (node.type() == pugi::node_element && tag == node.name()) {
                entries.push_back(node);
            }
            return true;
        }
    } walker(tag, entries);
    // traverse is not a const method, so it is called on a copy. An xml_node is only a handle, and
    // the copy walks the same tree.
    pugi::xml_node(parent).traverse(walker);
    return walker.complete;
}

} // namespace

LocalizationManager* LocalizationManager::Instance() {
    LocalizationManager* store = Engine::Singleton::Locate(instance, "LocalizationManager");
    // Needed for a store that is found before its own OnCreate has run; on later calls it returns
    // at once.
    store->EnsureLoaded();
    return store;
}

void LocalizationManager::OnCreate() {
    instance = this;
    EnsureLoaded();
}

std::string LocalizationManager::GetWord(const std::string& key) {
    return GetWord(lang, key);
}

// Tries the word first, then the bare key if the file could not be read, and last the bracketed
// placeholder with a warning. It uses find rather than the index operator, so asking for an
// unknown language or key adds nothing to the maps.
std::string LocalizationManager::GetWord(const std::string& lan, const std::string& key) {
    const auto language = languages.find(lan);
    if (language != languages.end()) {
        const auto word = language->second.find(key);
        if (word != language->second.end()) {
            return word->second;
        }
    }
    // The broken file was reported once already; its keys are the most readable thing left to show.
    if (!fileRead_) {
        return key;
    }
    ReportMissing(lan, key);
    return Placeholder(key);
}

void LocalizationManager::SetLang(const std::string& lan) {
    Engine::PreferenceStore& prefs = Engine::Runtime::Current().Prefs();
    // Writes only when the tag is new or different, so a start in the same language as last time
    // causes no save.
    if (!prefs.HasKey(LanguageKey) || prefs.GetString(LanguageKey) != lan) {
        prefs.SetString(LanguageKey, lan);
        prefs.SaveInBackground();
    }
    lang = prefs.GetString(LanguageKey);
}

void LocalizationManager::ChooseLang(const std::string& lan) {
    Engine::PreferenceStore& prefs = Engine::Runtime::Current().Prefs();
    if (prefs.GetString(LanguageChosenKey) != "1") {
        prefs.SetString(LanguageChosenKey, "1");
    }
    SetLang(lan);
    // SetLang saves nothing when the tag is unchanged, yet the mark above may be new. This save
    // covers both.
    prefs.Save();
}

void LocalizationManager::EnsureLoaded() {
    if (loadStarted_) {
        return;
    }
    // Set before the work starts, so a file that fails to load is not read again at every lookup.
    loadStarted_ = true;
    // A language the player picked sticks; one only taken from the device follows the device.
    const Engine::PreferenceStore& prefs = Engine::Runtime::Current().Prefs();
    const std::string chosen =
        prefs.GetString(LanguageChosenKey) == "1" ? prefs.GetString(LanguageKey) : std::string();
    // A picked tag that is not in tags gives way to the device's language.
    const bool known = std::find(tags.begin(), tags.end(), chosen) != tags.end();
    SetLang(known ? chosen : SystemTag());
    languages.clear();
    fileRead_ = ReadFile();
}

std::filesystem::path LocalizationManager::LanguageFilePath() const {
    return Engine::AssetPaths::Root() / "locale" / (languageFile + ".xml");
}

// Returns true only once the file has been read, parsed and found to have the right document
// element. Each failure logs its reason and returns before any word is stored. Single bad entries
// are skipped later and do not make the load fail.
bool LocalizationManager::ReadFile() {
    if (!Engine::AssetPaths::IsSafeName(languageFile)) {
        Log::Error("LocalizationManager: \"" + languageFile +
                   "\" is not a file name under assets/locale; keys are shown instead of words");
        return false;
    }
    const std::filesystem::path file = LanguageFilePath();
    const std::string fileName = Engine::DisplayName(file);
    std::string text;
    try {
        text = Engine::ReadRegularFile(file, Engine::FileLimits::Data);
    } catch (const Engine::FileReadError& error) {
        Log::Error(fileName + ": " + error.what() + "; keys are shown instead of words");
        return false;
    }
    pugi::xml_document xmlDoc;
    const pugi::xml_parse_result result = xmlDoc.load_buffer(text.data(), text.size());
    if (!result) {
        Log::Error(fileName + ": " + result.description() + " (at byte " + std::to_string(result.offset) +
                   "); keys are shown instead of words");
        return false;
    }
    const pugi::xml_node data = xmlDoc.document_element();
    if (std::string(data.name()) != DocumentElement) {
        Log::Error(fileName + ": the document element is <" + data.name() + ">, expected <" +
                   DocumentElement + ">; keys are shown instead of words");
        return false;
    }
    for (const std::string& tag : tags) {
        ReadEntries(data, tag, fileName);
    }
    return true;
}

void LocalizationManager::ReadEntries(const pugi::xml_node& data, const std::string& tag,
                                      const std::string& fileName) {
    // The index operator creates the language's map even if the file has no entry for it.
    std::map<std::string, std::string>& words = languages[tag];
    std::vector<pugi::xml_node> entries;
    if (!CollectEntries(data, tag, entries)) {
        Log::Warning(fileName + ": elements nested deeper than " + std::to_string(MaxEntryDepth) +
                     " levels are not read");
    }
    // The words are copied into the map as strings, because the nodes and their text last only as
    // long as the document in ReadFile.
    for (const pugi::xml_node& entry : entries) {
        const pugi::xml_attribute key = entry.attribute(KeyAttribute);
        const pugi::xml_attribute word = entry.attribute(WordAttribute);
        const std::string where = fileName + " (byte " + std::to_string(entry.offset_debug()) + ")";
        // Only a missing attribute counts here; one that is present but empty is accepted.
        if (!key || !word) {
            Log::Warning(where + ": a <" + tag + "> entry without \"Key\" or \"Word\" is skipped");
        } else if (!words.emplace(key.value(), word.value()).second) {
            Log::Warning(where + ": \"" + key.value() + "\" is given twice in " + tag +
                         "; the first word stays");
        }
    }
}

void LocalizationManager::ReportMissing(const std::string& lan, const std::string& key) {
    // Warns once for each pair of language and key, however often labels refresh. The line break
    // keeps the two parts apart, so that different pairs do not join into the same text.
    if (reported_.insert(lan + "\n" + key).second) {
        Log::Warning(Engine::DisplayName(LanguageFilePath()) + ": no word for \"" + key + "\" in \"" + lan +
                     "\"; it shows as " + Placeholder(key));
    }
}
