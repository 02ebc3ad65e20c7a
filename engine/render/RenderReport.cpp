/*
 * Gathers sums and peaks from each drawn frame in Add, and turns them into means and worst values
 * only in Write.
 */
#include "engine/render/RenderReport.h"

#include <algorithm>

namespace Engine {

void RenderReport::Add(const RenderStats& stats, double screenPixels) {
    // On a picture of 1280 by 720, 460800 filled pixels make 0.5 screens; a picture without pixels
    // counts as 0 screens, though its frame still counts.
    const double screens = screenPixels > 0.0 ? stats.pixelsFilled / screenPixels : 0.0;
    ++frames_;
    submissions_ += stats.submissions;
    triangles_ += stats.triangles;
    screens_ += screens;
    // Each peak is kept on its own, so the three may come from different frames.
    worstSubmissions_ = std::max(worstSubmissions_, stats.submissions);
    worstTriangles_ = std::max(worstTriangles_, stats.triangles);
    worstScreens_ = std::max(worstScreens_, screens);
}

void RenderReport::Write(nlohmann::ordered_json& sections) const {
    // With no frames the divisor is 1, so the means come out as 0.
    const double frames = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
    sections["render"] = {{"frames", frames_},
                          {"submissions", submissions_ / frames},
                          {"triangles", triangles_ / frames},
                          {"pixelsFilled", screens_ / frames},
                          {"worst",
                           {{"submissions", worstSubmissions_},
                            {"triangles", worstTriangles_},
                            {"pixelsFilled", worstScreens_}}}};
}

} // namespace Engine
