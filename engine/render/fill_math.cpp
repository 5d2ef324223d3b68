/*
 * Works out which part of a rectangle a partly filled image shows, as a trimmed quad or as a fan
 * in unit-square coordinates. RadialFillFan and RadialFillCovers measure the same clockwise angle
 * from 12 o'clock and mirror x when reversed, so shape and hit test must change together.
 */
#include "engine/render/fill_math.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::render {
namespace {

// Point on the unit square's edge at `angle` radians clockwise from 12 o'clock (y down).
glm::vec2 EdgePoint(float angle, bool reversed) {
    glm::vec2 d(std::sin(angle), -std::cos(angle));
    if (reversed) {
        d.x = -d.x;
    }
    // Stretches the direction until its larger component is 0.5: 45 degrees lands on the corner
    // (1, 0).
    const float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * reach;
}

}  // namespace

FilledQuad HorizontalFill(UiRect rect, glm::vec4 uv, float amount, bool reversed) {
    const float t = std::clamp(amount, 0.0f, 1.0f);
    FilledQuad out{rect, uv};
    if (reversed) {
        // Position and texture are cut by the same share, so the image is cropped, not squeezed.
        out.rect.min.x = glm::mix(rect.max.x, rect.min.x, t);
        out.uv.x = glm::mix(uv.z, uv.x, t);
    } else {
        out.rect.max.x = glm::mix(rect.min.x, rect.max.x, t);
        out.uv.z = glm::mix(uv.x, uv.z, t);
    }
    return out;
}

std::vector<glm::vec2> RadialFillFan(float amount, bool reversed) {
    const float t = std::clamp(amount, 0.0f, 1.0f);
    if (t <= 0.0f) {
        return {};
    }
    const float sweep = t * glm::two_pi<float>();
    std::vector<glm::vec2> fan{glm::vec2(0.5f), EdgePoint(0.0f, reversed)};
    for (int corner = 0; corner < 4; ++corner) {
        const float angle = glm::quarter_pi<float>() * static_cast<float>(1 + corner * 2);
        // Corners already swept keep the outline square: half a turn adds those at 45 and 135
        // degrees. A corner exactly at the sweep is left to the closing point, so it isn't added
        // twice.
        if (angle < sweep) {
            fan.push_back(EdgePoint(angle, reversed));
        }
    }
    fan.push_back(EdgePoint(sweep, reversed));
    return fan;
}

bool RadialFillCovers(glm::vec2 point, float amount, bool reversed) {
    const float t = std::clamp(amount, 0.0f, 1.0f);
    if (t <= 0.0f) {
        return false;
    }
    glm::vec2 d = point - glm::vec2(0.5f);
    if (reversed) {
        d.x = -d.x;
    }
    if (d.x == 0.0f && d.y == 0.0f) {
        return true;
    }
    float angle = std::atan2(d.x, -d.y);
    // atan2 returns negative angles for the left half; a full turn brings them to 180 to 360
    // degrees.
    if (angle < 0.0f) {
        angle += glm::two_pi<float>();
    }
    return angle <= t * glm::two_pi<float>();
}

}  // namespace engine::render
