#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/physics/CrowdGrid.hpp"
#include "game/arena/Services/Crowd/ICrowdService.hpp"

namespace engine {
class Collider;
class World;
} // namespace engine

namespace Services::Crowd {

// The crowd of one world, binned afresh at the first walk of each frame from where its bodies stand
// then; a walker that moves is found at its new place by those that walk after it. The ground and the walls are the static solid colliders of the scene, as boxes.
class CrowdService final : public ICrowdService {
public:
    static constexpr float CellSize       = 1.0f;  // about a body across
    static constexpr float StandStill     = 0.01f; // a motion shorter than this is not made
    static constexpr float WallMargin     = 0.25f; // nearer a wall than this, the controller walks
    static constexpr float GroundTolerance = 0.05f; // beyond the skin, between the feet and a ground's top
    static constexpr int   PushPasses     = 4;

private:
    struct Member {
        engine::Ref<engine::Component>           Mover;
        engine::Ref<engine::CharacterController> Body;
        std::uint32_t                            Generation = 0;
        bool                                     InUse      = false;
        int                                      Agent      = -1;    // in the grid, this frame
    };
    struct Block {
        engine::Ref<engine::Collider> Collider;
        engine::Bounds                Box;
        int                           Layer = 0;
    };

    engine::CrowdGrid   _grid{CellSize};
    std::vector<Member> _members;
    std::vector<int>    _free;
    std::vector<int>    _near; // a walker's neighbours, while it walks
    std::vector<Block>  _blocks;
    engine::World*      _world      = nullptr;
    std::uint64_t       _builtFrame = 0;
    std::uint64_t       _blocksFrame = 0;
    bool                _blocksKnown = false;

public:
    void Join(engine::Component& mover, engine::CharacterController& body, CrowdPlace& place) override {
        Place(mover, body, place);
    }
    bool Walk(engine::Component& mover, engine::CharacterController& body, CrowdPlace& place, const engine::Vector3& step,
              const engine::Vector3& keepClearOf, float clearance) override;

    int MemberCount() const; // for tests

private:
    void    BuildIfNewFrame();
    void    GatherBlocks();
    bool    BlocksOutdated() const;
    Member& Place(engine::Component& mover, engine::CharacterController& body, CrowdPlace& place);
    void    Release(int slot);
    bool    OnGround(const engine::CharacterController& body, const engine::Vector3& at) const;
    bool    NearWall(const engine::CharacterController& body, const engine::Vector3& at) const;
    engine::Vector3 PushOut(const Member& self, const engine::CharacterController& body, engine::Vector3 at);
};

} // namespace Services::Crowd
