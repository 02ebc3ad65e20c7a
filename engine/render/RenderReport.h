#pragma once

#include "engine/data/Report.h"
#include "engine/render/Renderer.h"

namespace Engine {

// The report's "render" section: what drawing a frame asked of the backend, as a mean over the frames drawn
// and the worst frame, with pixels counted in screens (2.0: every pixel of the picture filled twice).
class RenderReport : public ReportPart {
public:
    // One drawn frame's counts, on a picture of `screenPixels` pixels.
    void Add(const RenderStats& stats, double screenPixels);

    void Write(nlohmann::ordered_json& sections) const override;
    bool Owns(std::string_view key) const override { return key == "render"; }

private:
    long long frames_ = 0;
    double submissions_ = 0.0;
    double triangles_ = 0.0;
    double screens_ = 0.0;
    int worstSubmissions_ = 0;
    int worstTriangles_ = 0;
    double worstScreens_ = 0.0;
};

} // namespace Engine
