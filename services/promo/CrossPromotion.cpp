/*
 * Fetches a list of games, chooses one and fills a promotion panel with its picture, frame colour
 * and corner text. Load_CrossPromotion starts a chain of two web fetches: OnListFetched makes the
 * choice, DisplayCrossPromotion asks for the picture, and OnPictureFetched ends in ShowLoaded.
 * Whether the panel then appears depends on showCrossPromotionPanel, which may change while the
 * fetches run. The fetch ids are 0 when nothing is under way, so a new load or the removal of the
 * component can cancel what is left. Report writes the state reached to the run's report.
 */
#include "services/promo/CrossPromotion.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Log.h"
#include "engine/render/PictureDecoder.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/promo/PromoPicture.h"
#include "services/store/StoreLink.h"

#include <algorithm>
#include <string>
#include <vector>

using Engine::Runtime;
namespace PromoList = Services::PromoList;

bool CrossPromotion::showCrossPromotionPanel = false;
Engine::Handle<CrossPromotion> CrossPromotion::instance;

namespace {

constexpr int ConnectTimeoutMs = 5000;
constexpr int ListTimeoutMs = 10000;
constexpr int PictureTimeoutMs = 15000;
constexpr int MaxRedirects = 3;

// A headless run waits for its fetches between frames: a timeout of hours would hold it for hours.
constexpr int MaxTimeoutMs = 60000;

int TimeoutSetting(const char* key, int fallback) {
    const int value = Runtime::Current().GetSettings().GetInt(key, fallback);
    // A value out of range is replaced by the fallback, not cut to the nearest limit: 90000 for
    // the connect timeout gives 5000, not 60000.
    if (value < 1 || value > MaxTimeoutMs) {
        Engine::Log::Warning(std::string("Cross-promotion: ") + key + " must be from 1 to " +
                             std::to_string(MaxTimeoutMs) + ", not " + std::to_string(value) + "; using " +
                             std::to_string(fallback));
        return fallback;
    }
    return value;
}

// "promo.redirectHosts": further hosts, comma-separated, that a promotion address may redirect to.
std::vector<std::string> RedirectHosts() {
    std::vector<std::string> hosts;
    std::string list = Runtime::Current().GetSettings().GetString("promo.redirectHosts");
    // With "one, two", the first comma is at 3 and the next start is 4; the second search finds no
    // comma, so the host ends at the size, 8, and start becomes 9, which ends the loop.
    for (size_t start = 0; start <= list.size();) {
        const size_t comma = std::min(list.find(',', start), list.size());
        std::string host = list.substr(start, comma - start);
        // A piece made only of spaces becomes empty here, and the next line leaves it so: npos + 1
        // wraps to 0. It is then skipped, as is the gap between two commas.
        host.erase(0, host.find_first_not_of(' '));
        host.erase(host.find_last_not_of(' ') + 1);
        if (!host.empty()) {
            hosts.push_back(host);
        }
        start = comma + 1;
    }
    return hosts;
}

Engine::WebRequest Request(const std::string& url, size_t maxBytes, int totalTimeoutMs) {
    Engine::WebRequest request;
    request.url = url;
    request.maxBytes = maxBytes;
    request.connectTimeoutMs = TimeoutSetting("promo.connectTimeoutMs", ConnectTimeoutMs);
    // One setting serves both fetches: if "promo.timeoutMs" is set, it replaces the 10 seconds of
    // the list and the 15 of the picture alike.
    request.totalTimeoutMs = TimeoutSetting("promo.timeoutMs", totalTimeoutMs);
    request.maxRedirects = MaxRedirects;
    request.redirectHosts = RedirectHosts();
    return request;
}

// Checked from the header first: a small file may claim a picture too large to hold.
std::optional<Engine::Image> DecodePicture(const std::vector<uint8_t>& bytes, const std::string& url,
                                           std::string& why) {
    const std::optional<PromoList::PictureSize> size = PromoList::ReadPictureSize(bytes);
    if (!size) {
        why = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    if (size->width <= 0 || size->height <= 0 || size->width > PromoList::MaxPictureSide ||
        size->height > PromoList::MaxPictureSide) {
        why = "the picture is " + std::to_string(size->width) + "x" + std::to_string(size->height) +
              ", more than " + std::to_string(PromoList::MaxPictureSide) + " pixels a side";
        return std::nullopt;
    }
    std::optional<Engine::Image> image = Engine::PictureDecoder::Decode(bytes, url);
    // The limits above were tested on the size in the header, so a decoded picture of another size
    // is refused.
    if (!image || image->width != size->width || image->height != size->height) {
        why = "the picture could not be decoded";
        return std::nullopt;
    }
    return image;
}

} // namespace

CrossPromotion* CrossPromotion::Instance() {
    if (!instance) {
        instance = Runtime::Current().GetScene().FindFirst<CrossPromotion>();
    }
    return instance.Get();
}

void CrossPromotion::OnCreate() {
    if (!Engine::Singleton::KeepFirst(*this)) {
        return;
    }
    instance = this;
    showCrossPromotionPanel = false;
    crossPromotion_Database = CrossPromotion_Database::FromSettings(Runtime::Current().GetSettings());
    // A private stream: the draw must not shift the game's seeded random numbers.
    random_.seed(static_cast<uint32_t>(Runtime::Current().GetSettings().GetInt("promo.seed", 1)));
    SetPanelVisible(false);
    Report("idle");
}

void CrossPromotion::OnFirstFrame() {
    // A duplicate that was not kept must not start fetches of its own.
    if (instance == this) {
        Load_CrossPromotion();
    }
}

void CrossPromotion::OnRemove() {
    CancelFetches();
}

void CrossPromotion::showCrossPromotionAfterLoading() {
    // Just sets the wish, which ShowLoaded reads when a load ends. A promotion that is already
    // loaded stays as it is until showCrossPromotion is called.
    showCrossPromotionPanel = true;
}

void CrossPromotion::hideCrossPromotionAfterLoading() {
    showCrossPromotionPanel = false;
}

void CrossPromotion::showCrossPromotionNow() {
    showCrossPromotionPanel = true;
    // Starts a fresh load even if a promotion is ready, so the panel appears when the picture
    // fetch has ended, not at once.
    Load_CrossPromotion();
}

void CrossPromotion::showCrossPromotion() {
    // Without a finished load this does nothing and the request is not remembered. Closing the
    // panel clears the flag too, so a closed promotion needs a new load.
    if (crossPromotionLoaded) {
        SetPanelVisible(true);
    }
}

void CrossPromotion::CloseCrossPromotion() {
    crossPromotionLoaded = false;
    SetPanelVisible(false);
    Report("closed");
}

void CrossPromotion::OpenPlatformStore() {
    if (Services::StoreLink(Runtime::Current().GetSettings()).OpenGame(global_playStoreID)) {
        ++storeOpened_;
        // Written straight into the section, so the reported state stays as it was. The member
        // keeps the count for Report, which rebuilds the section.
        Runtime::Current().GetReport().Section("promo")["storeOpened"] = storeOpened_;
    }
}

void CrossPromotion::Load_CrossPromotion() {
    Engine::Log::Info("Starting the cross promotion...");
    // An earlier load may still be waiting for its list or picture; cancelling it keeps its result
    // from mixing with the new one.
    CancelFetches();
    listFetched_ = false;
    if (crossPromotion_Database.jsonRawURL.empty()) {
        Report("off", "no list address in the settings");
        return;
    }
    Report("loading");
    const Engine::Handle<CrossPromotion> self(this);
    listFetch_ = Runtime::Current().Web().Start(
        Request(crossPromotion_Database.jsonRawURL, PromoList::MaxListBytes, ListTimeoutMs),
        [self](const Engine::WebResult& result) {
            if (self) {
                self->OnListFetched(result);
            }
        });
}

void CrossPromotion::OnListFetched(const Engine::WebResult& result) {
    // Cleared first, so that CancelFetches does not try to cancel a fetch that has ended.
    listFetch_ = 0;
    if (!result.ok) {
        Engine::Log::Warning("Load json file error: " + result.error);
        Report("failed", "list: " + result.error);
        return;
    }
    // Means that the list arrived, not that it was usable: a list that fails to parse is still
    // reported as fetched.
    listFetched_ = true;
    std::string why;
    const std::optional<CrossPromotion_Games> list = PromoList::Parse(result.Text(), why);
    if (!list) {
        Engine::Log::Warning("The cross-promotion list from " + crossPromotion_Database.jsonRawURL +
                             " was not used: " + why);
        Report("failed", "list: " + why);
        return;
    }
    const std::optional<PromoList::Choice> choice =
        PromoList::Choose(*list, crossPromotion_Database, random_);
    if (!choice) {
        Report("failed", "list: no other game");
        return;
    }
    const CrossPromotion_Game& game = *choice->game;
    isNewGame = choice->isNewGame;
    Engine::Log::Info("Game chosen : " + std::to_string(game.id));
    Engine::Log::Info("Parsed game id: " + std::to_string(game.id));
    global_appStoreID = game.appStoreID;
    global_playStoreID = game.playStoreID;
    chosenId_ = game.id;
    DisplayCrossPromotion(game, *PromoList::GetImage(game.images, crossPromotion_Database.portrait));
}

void CrossPromotion::DisplayCrossPromotion(const CrossPromotion_Game& game,
                                           const CrossPromotion_Image& image) {
    // Kept in members because the panel is filled in ShowLoaded, when the picture fetch has ended
    // and this call is long over.
    frameColor_ = image.frameColor;
    price_ = game.price;
    Engine::Log::Info("Image : " + image.url);
    const Engine::Handle<CrossPromotion> self(this);
    pictureFetch_ =
        Runtime::Current().Web().Start(Request(image.url, PromoList::MaxPictureBytes, PictureTimeoutMs),
                                       [self](const Engine::WebResult& result) {
                                           if (self) {
                                               self->OnPictureFetched(result);
                                           }
                                       });
}

void CrossPromotion::OnPictureFetched(const Engine::WebResult& result) {
    pictureFetch_ = 0;
    // Starts as the fetch's own error; DecodePicture overwrites it when the bytes arrived but
    // could not be used.
    std::string why = result.error;
    std::optional<Engine::Image> picture;
    if (result.ok) {
        picture = DecodePicture(result.body, result.finalUrl, why);
    }
    hasPicture_ = picture.has_value();
    if (!picture) {
        Engine::Log::Warning("Cannot load image: " + why);
    }
    if (Image_Background) {
        // Without a picture an empty image is set, so that one from an earlier load does not stay
        // beside the new game's text.
        Image_Background->SetPicture(picture ? std::move(*picture) : Engine::Image{});
    }
    // A failed picture does not stop the promotion: the panel still gets its corner text and
    // colours.
    ShowLoaded();
    // Has to follow ShowLoaded, whose Report replaces the whole section and would wipe the reason
    // out.
    if (!hasPicture_) {
        Runtime::Current().GetReport().Section("promo")["reason"] = "picture: " + why;
    }
}

void CrossPromotion::ShowLoaded() {
    if (Text_Corner) {
        Text_Corner->text = isNewGame ? "NEW" : price_;
    }
    // A colour that cannot be parsed falls back to the default Color.
    const Engine::Color color = PromoList::HexColor_Parser(frameColor_).value_or(Engine::Color{});
    if (Image_Tag) {
        Image_Tag->color = color;
    }
    if (Image_Frame) {
        Image_Frame->color = color;
    }
    // Set before Report, which adds the game's id, corner text and frame colour only for a loaded
    // promotion.
    crossPromotionLoaded = true;
    SetPanelVisible(showCrossPromotionPanel);
    Report(showCrossPromotionPanel ? "shown" : "ready");
}

void CrossPromotion::SetPanelVisible(bool visible) {
    if (Panel_CrossPromotion) {
        Panel_CrossPromotion->SetActive(visible);
    }
}

void CrossPromotion::CancelFetches() {
    // Also reached from OnRemove, when there may be no runtime left to ask.
    if (!Runtime::HasCurrent()) {
        return;
    }
    for (Engine::WebFetchId* fetch : {&listFetch_, &pictureFetch_}) {
        if (*fetch != 0) {
            Runtime::Current().Web().Cancel(*fetch);
            *fetch = 0;
        }
    }
}

void CrossPromotion::Report(const std::string& state, const std::string& reason) {
    // Built from nothing each time, so the reason or game details of an earlier state do not
    // linger.
    nlohmann::ordered_json section = {
        {"state", state},
        {"fetched", listFetched_},
        {"shown", state == "shown"},
        {"picture", state == "shown" || state == "ready" ? hasPicture_ : false}};
    if (crossPromotionLoaded) {
        section["gameId"] = chosenId_;
        section["corner"] = Text_Corner ? Text_Corner->text : std::string();
        section["frameColor"] = frameColor_;
    }
    if (!reason.empty()) {
        section["reason"] = reason;
    }
    section["storeOpened"] = storeOpened_;
    Runtime::Current().GetReport().Section("promo") = section;
}
