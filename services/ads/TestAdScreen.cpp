#include "services/ads/TestAdScreen.h"

namespace Services {

// Copied first: the handler removes this screen.
void TestAdScreen::Close() {
    if (const std::function<void()> close = onClose) {
        close();
    }
}

void TestAdScreen::LearnMore() {
    if (const std::function<void()> learnMore = onLearnMore) {
        learnMore();
    }
}

} // namespace Services
