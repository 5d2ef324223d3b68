/*
 * Takes the cars in table order, turns the four stats of each into vehicle parameters and writes
 * their measured handling; an empty table prints nothing and still returns 0.
 */
#include "game/tools/car_test.h"

#include <array>

#include "packages/vehicle/car_model.h"
#include "packages/vehicle/handling_test.h"

namespace game {

std::string CarName(int index) {
    static constexpr std::array<const char*, 4> kNames{"Hatch", "Sedan", "Coupe", "Sport"};
    // Indices off either end get a numbered name: 3 gives "Sport", 4 gives "Car 4" and -1 gives
    // "Car -1".
    if (index >= 0 && index < static_cast<int>(kNames.size()))
        return kNames[static_cast<std::size_t>(index)];
    return "Car " + std::to_string(index);
}

int RunCarTest(const GameData& tables, std::ostream& out) {
    const auto& cars = tables.data.characterModelT20;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const CharacterModelT20& car = cars[i];
        const int index = static_cast<int>(i);
        pkg::vehicle::CarParams params = pkg::vehicle::ModelParams(
            index, car.health, car.healthRecovery, car.stamina, car.staminaRecovery);
        // Set after ModelParams, so the showroom name is the one printed.
        params.name = CarName(index);
        out << pkg::vehicle::FormatHandlingLine(index, params.name,
                                                pkg::vehicle::MeasureHandling(params))
            << '\n';
    }
    return 0;
}

}  // namespace game
