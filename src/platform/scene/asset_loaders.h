#pragma once
// Loaders for assets that scene fields refer to by resource path (std::shared_ptr<const A> fields).
// The library that owns an asset type registers its loader once at start-up, before scenes load:
//
//   AssetLoaders::Register<Sprite>("Sprite", [root](const std::string& path, std::string& error) {
//     return LoadSprite(root, path, error);  // nullptr and `error` set when it cannot be loaded
//   });
//
// The scene loader calls loaders while preparing a scene, which may run on a worker thread: a loader
// must be safe to call from there and must not touch engine state (decode data; upload it to the GPU
// later, on first use). A path that fails to load makes the scene file invalid. Within one scene the
// same path is loaded once and shared.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace airtime {

class AssetLoaders {
 public:
  template <typename A>
  using Loader = std::function<std::shared_ptr<const A>(const std::string& path, std::string& error)>;
  using AnyLoader = std::function<std::shared_ptr<const void>(const std::string& path, std::string& error)>;

  // Replaces any loader registered for A. `typeName` names the asset kind in messages ("Sprite").
  template <typename A>
  static void Register(const std::string& typeName, Loader<A> loader) {
    RegisterAny(
        typeid(A), typeName,
        [loader = std::move(loader)](const std::string& path, std::string& error) -> std::shared_ptr<const void> {
          return loader(path, error);
        });
  }
  template <typename A>
  static void Unregister() {
    UnregisterAny(typeid(A));
  }

  static void RegisterAny(std::type_index type, std::string typeName, AnyLoader loader);
  static void UnregisterAny(std::type_index type);
  static bool Has(std::type_index type);
  // The registered name of the asset kind, or "" when none is registered.
  static std::string TypeName(std::type_index type);
  // nullptr with `error` set when no loader is registered or the loader fails.
  static std::shared_ptr<const void> Load(std::type_index type, const std::string& path, std::string& error);
};

}  // namespace airtime
