// The cross-promotion list as the web hands it over: any bytes, of any size up to the list's cap.
#include "fuzz/FuzzSupport.h"
#include "services/promo/CrossPromotionList.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SharedRuntime();
    std::string why;
    if (const auto games = Services::PromoList::Parse(Fuzz::Text(data, size), why)) {
        for (const auto& game : games->games) {
            for (const auto& image : game.images) {
                Services::PromoList::HexColor_Parser(image.frameColor);
            }
        }
    }
    return 0;
}
