#pragma once
// LoopPath: a closed road line through waypoints. Legs between waypoints are straight and each
// corner is rounded into a circular arc, so a car following it keeps straight on straights and
// turns smoothly in corners. Walked by distance along it.

#include <glm/vec3.hpp>
#include <vector>

namespace pkg::traffic {

class LoopPath {
  public:
    LoopPath() = default;
    // At least 3 distinct waypoints, or the path stays empty (Length() == 0). Corner arcs use
    // corner_radius (m) unless the legs are too short for it, then the largest that fits.
    explicit LoopPath(const std::vector<glm::vec3>& waypoints, float corner_radius = 6.0f);

    struct Sample {
        glm::vec3 position{0.0f};
        glm::vec3 tangent{0.0f, 0.0f, 1.0f};  // unit, direction of travel
    };

    float Length() const { return length_; }  // m, one lap
    // Distance 0 is the path's point nearest the first waypoint (the middle of its corner arc).
    // Any distance works: it wraps around, negative counts backward.
    Sample At(float distance) const;

  private:
    std::vector<glm::vec3> points_;    // polyline: straight ends and arc steps
    std::vector<glm::vec3> tangents_;  // exact direction of travel at each point
    std::vector<float> distance_;  // from the start to each point; one extra entry closes the loop
    float length_ = 0.0f;
};

}  // namespace pkg::traffic
