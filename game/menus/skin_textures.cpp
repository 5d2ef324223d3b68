#include "game/menus/skin_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/render/scene_renderer.h"

namespace game {
namespace {

using engine::render::Image;

struct CarColours {
    glm::vec3 primary;
    glm::vec3 secondary;
};

// sRGB 0..255 per channel; a colour pair for each car, then again darker for longer tables.
constexpr std::array<CarColours, 4> kCarColours{{
    {{200, 36, 40}, {240, 240, 236}},  // signal red and white
    {{28, 84, 196}, {196, 202, 210}},  // deep blue and silver
    {{242, 186, 24}, {28, 28, 32}},    // taxi yellow and black
    {{22, 136, 84}, {244, 124, 26}},   // racing green and orange
}};
constexpr int kDesigns = 5;

glm::u8vec4 Colour(glm::vec3 rgb) {
    const glm::vec3 c = glm::clamp(rgb, glm::vec3(0), glm::vec3(255));
    return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b), 255};
}

CarColours ColoursOf(int32_t car) {
    const int count = static_cast<int>(kCarColours.size());
    const int index = ((car % count) + count) % count;
    CarColours colours = kCarColours[static_cast<size_t>(index)];
    // Beyond the fourth car the same pairs return, a shade darker each round.
    const float shade = std::pow(0.8f, static_cast<float>(std::max(0, car) / count));
    colours.primary *= shade;
    colours.secondary *= shade;
    return colours;
}

// Paint catches the light up top and darkens toward the sills.
glm::vec3 Shaded(glm::vec3 rgb, float v) {
    return rgb * (0.86f + 0.22f * v);
}

// One row of the picture at height `v` (0 the ground, 1 the roof): `U(x)` runs along the car.
struct Row {
    std::uint8_t* pixels;
    int width;
    float v;

    float U(int x) const { return (static_cast<float>(x) + 0.5f) / static_cast<float>(width); }
    void Set(int x, glm::vec3 rgb) const {
        const glm::u8vec4 c = Colour(rgb);
        std::copy(&c[0], &c[0] + 4, pixels + 4 * x);
    }
    void Fill(glm::vec3 rgb) const {
        for (int x = 0; x < width; ++x) Set(x, rgb);
    }
};

void Solid(const CarColours& c, const Row& row) {
    row.Fill(Shaded(c.primary, row.v));
}

void TwoTone(const CarColours& c, const Row& row) {
    // The split runs along the middle of the doors, the upper half in the second colour.
    const float v = row.v;
    if (std::fabs(v - 0.5f) < 0.012f) return row.Fill({24, 24, 28});  // the seam's pinstripe
    row.Fill(Shaded(v > 0.5f ? c.secondary : c.primary, v));
}

void Stripes(const CarColours& c, const Row& row) {
    const float v = row.v;
    // A broad band and a thin one along the flanks, under the shoulder line.
    const bool stripe = (v > 0.42f && v < 0.5f) || (v > 0.53f && v < 0.56f);
    row.Fill(Shaded(stripe ? c.secondary : c.primary, v));
}

void Flames(const CarColours& c, const Row& row) {
    const float v = row.v;
    // Each tongue starts at the nose and reaches back by a length that swings with height.
    const float reach = 0.3f + 0.28f * std::fabs(std::sin(v * 14.0f)) + 0.08f * std::sin(v * 37.0f);
    const glm::vec3 tip{214, 30, 16}, middle{246, 128, 20}, root{255, 226, 90};
    for (int x = 0; x < row.width; ++x) {
        const float depth = (row.U(x) - (1.0f - reach)) / reach;  // 0 at the tip, 1 at the nose
        if (depth <= 0.0f) {
            row.Set(x, Shaded(c.primary * 0.35f, v));
            continue;
        }
        const glm::vec3 flame = depth < 0.5f ? glm::mix(tip, middle, depth * 2.0f)
                                             : glm::mix(middle, root, (depth - 0.5f) * 2.0f);
        row.Set(x, Shaded(flame, v));
    }
}

void Chequer(const CarColours& c, const Row& row) {
    const int line = static_cast<int>(row.v * 12.0f);
    for (int x = 0; x < row.width; ++x) {
        const int column = static_cast<int>(row.U(x) * 24.0f);
        row.Set(x, Shaded((column + line) % 2 == 0 ? c.primary : c.secondary, row.v));
    }
}

using Design = void (*)(const CarColours&, const Row&);
constexpr std::array<Design, kDesigns> kDesignFns{Solid, TwoTone, Stripes, Flames, Chequer};
constexpr std::array<const char*, kDesigns> kDesignNames{"Solid", "Two-tone", "Stripes", "Flames",
                                                         "Chequer"};

int DesignOf(int32_t skin) {
    return ((skin % kDesigns) + kDesigns) % kDesigns;
}

}  // namespace

std::string SkinTexturePath(int32_t car, int32_t skin) {
    std::string path = kSkinTextureFolder;
    path.append(std::to_string(car)).append("/").append(std::to_string(skin));
    return path;
}

const char* SkinDesignName(int32_t skin) {
    return kDesignNames[static_cast<size_t>(DesignOf(skin))];
}

Image MakeSkinTexture(int32_t car, int32_t skin) {
    const CarColours colours = ColoursOf(car);
    const Design design = kDesignFns[static_cast<size_t>(DesignOf(skin))];
    Image image;
    image.width = kSkinTextureWidth_px;
    image.height = kSkinTextureHeight_px;
    image.rgba.resize(static_cast<size_t>(image.width * image.height * 4));
    for (int y = 0; y < image.height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height);
        design(colours, {&image.rgba[static_cast<size_t>(y * image.width * 4)], image.width, v});
    }
    return image;
}

void RegisterSkinTextures(engine::Engine& engine, const DataModel& tables) {
    auto* drawing = engine.system<engine::render::SceneRenderSystem>();
    const bool uploads = drawing && !drawing->renderer().IsNull();
    for (size_t car = 0; car < tables.characterSkinT20.size(); ++car) {
        const size_t skins = tables.characterSkinT20[car].skinModel.size();
        for (size_t skin = 0; skin < skins; ++skin) {
            const std::string path =
                SkinTexturePath(static_cast<int32_t>(car), static_cast<int32_t>(skin));
            if (engine.resources().Contains(path)) continue;
            const SkinTexture texture{static_cast<int32_t>(car), static_cast<int32_t>(skin)};
            if (uploads)
                drawing->AddTexture(path, std::function<Image()>([texture] {
                                        return MakeSkinTexture(texture.car, texture.skin);
                                    }));
            engine.resources().Register(path, std::make_shared<SkinTexture>(texture));
        }
    }
}

}  // namespace game
