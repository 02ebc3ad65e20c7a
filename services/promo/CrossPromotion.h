#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/WebFetch.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/promo/CrossPromotionList.h"
#include "services/promo/PromoPicture.h"

#include <random>
#include <string>

// The panel that advertises another game of the maker: the list of games is fetched from the web,
// one is drawn, its picture fetched, and the panel shows it with a coloured frame and tag and a corner
// text. One lives across scene loads. The fetches run beside the frames; nothing waits for them.
class CrossPromotion : public Engine::Component {
public:
    CrossPromotion_Database crossPromotion_Database;
    Engine::Handle<Engine::SceneObject> Panel_CrossPromotion;
    Engine::Handle<Services::PromoPicture> Image_Background;
    Engine::Handle<Engine::UIText> Text_Corner;
    Engine::Handle<Engine::UIImage> Image_Tag;
    Engine::Handle<Engine::UIImage> Image_Frame;
    std::string global_playStoreID;
    std::string global_appStoreID;
    bool isNewGame = false;
    static bool showCrossPromotionPanel;
    bool crossPromotionLoaded = false;

    static CrossPromotion* Instance();

    // Keeps the first controller across loads and reads the settings record.
    void OnCreate() override;
    // Starts the first load.
    void OnFirstFrame() override;
    void OnRemove() override;

    void showCrossPromotionAfterLoading();
    void hideCrossPromotionAfterLoading();
    // Fetches and draws anew, and shows the panel once it is ready.
    void showCrossPromotionNow();
    void showCrossPromotion();
    void CloseCrossPromotion();
    void OpenPlatformStore();

    void Load_CrossPromotion();

private:
    void OnListFetched(const Engine::WebResult& result);
    void DisplayCrossPromotion(const CrossPromotion_Game& game, const CrossPromotion_Image& image);
    void OnPictureFetched(const Engine::WebResult& result);
    void ShowLoaded();
    void SetPanelVisible(bool visible);
    void CancelFetches();
    void Report(const std::string& state, const std::string& reason = {});

    static Engine::Handle<CrossPromotion> instance;

    std::mt19937 random_;
    // A new load drops the fetches of the last one, so pausing again and again never piles them up.
    Engine::WebFetchId listFetch_ = 0;
    Engine::WebFetchId pictureFetch_ = 0;
    std::string frameColor_;
    std::string price_;
    int chosenId_ = 0;
    bool listFetched_ = false;
    bool hasPicture_ = false;
    int storeOpened_ = 0;
};
