#pragma once

namespace engine {

// The keys the games read (movement, confirm, back, debug panel).
enum class Key { W, A, S, D, Up, Down, Left, Right, Space, Enter, Escape, F1, Count };

} // namespace engine
