#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// The localised text store: reads the words of every language from one XML file and answers lookups by key
// in the current language. A new store starts in the language the player picked, or else the device's.
class LocalizationManager : public Engine::Component {
public:
    // Where the current language's tag is kept between runs.
    static constexpr const char* LanguageKey = "SLanguageL";
    // "1" once the player has picked a language with the button: from then on the stored tag wins over the
    // device's language at every start.
    static constexpr const char* LanguageChosenKey = "SLanguageChosen";

    // The most recently created store.
    static Engine::Handle<LocalizationManager> instance;

    // In the order in which the language button cycles through them.
    std::vector<std::string> tags{"EN", "RU"};
    // A file under assets/locale, without ".xml".
    std::string languageFile = "Localization";
    std::string lang;
    std::map<std::string, std::map<std::string, std::string>> languages;

    // The current store, never empty: a store listed later in the scene than its first reader is loaded on
    // that first use, and a scene without one gets a store with the default file.
    static LocalizationManager* Instance();
    // What a key without a word shows, so that a gap in the file is seen on screen.
    static std::string Placeholder(const std::string& key) { return "[" + key + "]"; }

    std::string GetWord(const std::string& key);
    std::string GetWord(const std::string& lan, const std::string& key);
    const std::string& GetLang() const { return lang; }
    // Stores the tag in the preference store and makes the stored value current.
    void SetLang(const std::string& lan);
    // The player's own choice: stored as SetLang does, and kept over the device's language from now on.
    void ChooseLang(const std::string& lan);

    // The store must be ready before any label reads it.
    void OnCreate() override;

private:
    void EnsureLoaded();
    std::filesystem::path LanguageFilePath() const;
    bool ReadFile();
    void ReadEntries(const pugi::xml_node& data, const std::string& tag, const std::string& fileName);
    void ReportMissing(const std::string& lan, const std::string& key);

    bool loadStarted_ = false;
    bool fileRead_ = false;
    std::set<std::string> reported_;
};
