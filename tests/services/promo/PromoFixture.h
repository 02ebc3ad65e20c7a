#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screenshot.h"
#include "services/ServicesComponents.h"
#include "services/promo/CrossPromotion.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestHttpServer.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace TestSupport {

// A PNG of a flat colour, encoded by the engine's own writer.
inline std::string PngBytes(int width, int height, const TempFolder& folder) {
    Engine::Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 200)};
    const std::filesystem::path file = folder.Path() / "picture.png";
    Engine::Screenshot::SavePng(image, file);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A real runtime with the services registered, a loopback server and the kept controller with its
// panel from the template; frames run until the load settles, as a player's game would go on.
class PromoFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        Services::RegisterServicesComponents(Engine::ComponentRegistry::Global());
        RuntimeFixture::SetUp();
        Engine::Log::SetEcho(false);
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        Engine::Log::SetEcho(true);
    }

    CrossPromotion* Start(const std::string& listPath = "/list.json") {
        runtime->GetSettings().Set("promo.jsonRawURL", server.Url(listPath));
        Load({{"objects", {{{"template", "CrossPromotion"}}}}});
        CrossPromotion* promotion = GetScene().FindFirst<CrossPromotion>();
        promotion->Object().SendMessage("showCrossPromotionAfterLoading");
        return promotion;
    }

    // Frames of 1/60 s until the load has ended one way or the other; returns the frames run.
    int RunUntilSettled(double maxSeconds = 5.0) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        int frames = 0;
        while (std::chrono::steady_clock::now() < giveUp) {
            runtime->Frame(1.0f / 60.0f);
            ++frames;
            const std::string state = Promo().value("state", "");
            if (state != "loading" && state != "idle" && runtime->Web().InFlight() == 0) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }

    nlohmann::ordered_json Promo() { return runtime->GetReport().Section("promo"); }

    TestHttpServer server;
};

} // namespace TestSupport
