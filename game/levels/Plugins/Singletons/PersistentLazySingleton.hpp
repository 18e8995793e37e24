#pragma once
#include "game/levels/Plugins/Singletons/LazySingleton.hpp"

namespace Plugins::Singletons {

// A LazySingleton whose instance, when made by Instance, survives scene changes (one placed in a scene
// does not).
template <class T>
class PersistentLazySingleton : public LazySingleton<T, true> {};

} // namespace Plugins::Singletons
