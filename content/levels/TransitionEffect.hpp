// The flash that swallows the runner when a portal is chosen, and the sizes of a portal's gate.
#pragma once

namespace content::levels {

inline constexpr const char* PortalTransitionPath = "Prefabs/Levels/PortalTransition";
inline constexpr float       PortalWidth          = 2.6f;
inline constexpr float       PortalHeight         = 3.4f;
inline constexpr float       PortalDepth          = 0.6f;
inline constexpr float       PortalMargin         = 1.5f; // about half a gate's width: the gate stands wholly on the platform
inline constexpr float       PortalHideDistance   = 4.5f; // deeper than the gate is tall: hidden in the platform
inline constexpr float       PortalScale          = 0.72f; // the world's gate model, to fit four across a plaza

void RegisterPortalTransition();

} // namespace content::levels
