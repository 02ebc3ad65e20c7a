#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class ScrollBar;
class ScrollView;
class SceneObject;
class UIImage;
} // namespace Engine

namespace GUI {

// The level list of one mode: one button per campaign level playable in it, locked ones shown locked and not
// pressable, the current one marked.
class LevelSelector : public Engine::Component {
public:
    bool TwoPlayersMode = false;
    Engine::Handle<Engine::SceneObject> buttonTemplate;
    Engine::Handle<Engine::ScrollBar> scroll;
    Engine::Handle<Engine::ScrollView> scrollView;
    std::vector<std::string> levelsSprites;
    std::vector<std::string> levelNames;
    std::vector<Engine::Handle<Engine::SceneObject>> lvlButton;

    void CreateTableOfLevels();
    void BackClick();

    void OnCreate() override;
    void OnFrame(float deltaTime) override;

    // Level pictures drawn per frame while the list is open, so opening it never waits for them all.
    static constexpr int PicturesPerFrame = 3;

private:
    // The scroll view needs the content as tall as its rows.
    void FitContent();
    void DrawPicture(int level);

    // The levels whose buttons still wait for their pictures, first level first.
    std::vector<int> unpictured_;
};

// One level's button in the list.
class lvlButton : public Engine::Component {
public:
    Engine::Handle<Engine::UIImage> lockedImage;
    // Shown on the level the campaign goes on with.
    Engine::Handle<Engine::SceneObject> currentMark;
    // Where the level's picture is drawn; it clips the picture.
    Engine::Handle<Engine::SceneObject> picture;
    int sceneIndex = 0;

    void LoadLevel();
};

} // namespace GUI
