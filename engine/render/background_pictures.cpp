#include "engine/render/background_pictures.h"

#include <future>
#include <memory>
#include <thread>

namespace engine::render {
namespace {

// Owned by the handing-over functions only: the worker works on it by reference and is joined
// before it goes, so it never outlives what it fills.
struct Batch {
    std::vector<std::promise<Image>> made;
    std::vector<std::future<Image>> waiting;
    std::thread worker;

    ~Batch() {
        if (worker.joinable()) worker.join();
    }
};

}  // namespace

std::vector<PictureMaker> MakeInBackground(std::vector<PictureMaker> makers) {
    auto batch = std::make_shared<Batch>();
    batch->made.resize(makers.size());
    for (std::promise<Image>& promise : batch->made) batch->waiting.push_back(promise.get_future());
    batch->worker = std::thread([&made = batch->made, makers = std::move(makers)] {
        for (std::size_t i = 0; i < makers.size(); ++i) {
            try {
                made[i].set_value(makers[i]());
            } catch (...) {
                made[i].set_value(Image{});
            }
        }
    });
    std::vector<PictureMaker> handovers;
    for (std::size_t i = 0; i < batch->waiting.size(); ++i) {
        handovers.push_back([batch, i] {
            std::future<Image>& picture = batch->waiting[i];
            return picture.valid() ? picture.get() : Image{};
        });
    }
    return handovers;
}

}  // namespace engine::render
