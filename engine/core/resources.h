#pragma once
// Assets registered by path ("Shop/Characters/car0"), loaded by path or by folder. A missing path gives
// an empty pointer; a folder load returns its assets in natural path order ("car2" before "car10").

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
public:
    template <class T>
    void Register(std::string path, std::shared_ptr<T> asset) {
        RegisterAny(std::move(path), std::type_index(typeid(T)), std::any(std::shared_ptr<T>(std::move(asset))));
    }
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) const {
        const Entry* e = Find(path, std::type_index(typeid(T)));
        return e ? std::any_cast<std::shared_ptr<T>>(e->asset) : nullptr;
    }
    // Every asset of type T directly or indirectly under `folder`.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) const {
        std::vector<std::shared_ptr<T>> out;
        for (const Entry* e : Under(folder, std::type_index(typeid(T))))
            out.push_back(std::any_cast<std::shared_ptr<T>>(e->asset));
        return out;
    }
    std::vector<std::string> PathsUnder(std::string_view folder) const;
    bool Contains(std::string_view path) const;
    void Clear() { entries_.clear(); }

    // "a2" < "a10": digit runs compare by value.
    static bool NaturalLess(std::string_view a, std::string_view b);

private:
    struct Entry {
        std::string path;
        std::type_index type;
        std::any asset;
    };
    void RegisterAny(std::string path, std::type_index type, std::any asset);
    const Entry* Find(std::string_view path, std::type_index type) const;
    std::vector<const Entry*> Under(std::string_view folder, std::type_index type) const;

    std::vector<Entry> entries_;  // kept in natural path order
};

}  // namespace engine
