#include "game/arena/Services/Crowd/CrowdService.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Physics.hpp"

namespace Services::Crowd {

using engine::CharacterController;
using engine::Vector3;

namespace {
// How often a scene without any ground is looked at again for one.
constexpr std::uint64_t GroundlessRetryFrames = 30;

float FlatDistanceToBox(const Vector3& at, const engine::Bounds& box) {
    const Vector3 lo = box.min(), hi = box.max();
    const float   dx = std::max({lo.x - at.x, 0.0f, at.x - hi.x});
    const float   dz = std::max({lo.z - at.z, 0.0f, at.z - hi.z});
    return std::sqrt(dx * dx + dz * dz);
}
} // namespace

int CrowdService::MemberCount() const {
    return static_cast<int>(std::count_if(_members.begin(), _members.end(), [](const Member& m) { return m.InUse; }));
}

void CrowdService::Release(int slot) {
    Member& member = _members[static_cast<std::size_t>(slot)];
    member.InUse   = false;
    member.Agent   = -1;
    member.Mover.Reset(nullptr);
    member.Body.Reset(nullptr);
    ++member.Generation;
    _free.push_back(slot);
}

bool CrowdService::BlocksOutdated() const {
    if (!_blocksKnown) return true;
    if (_blocks.empty()) return engine::Time::frameCount() >= _blocksFrame + GroundlessRetryFrames;
    for (const Block& block : _blocks)
        if (!block.Collider) return true;
    return false;
}

// The ground and the walls do not move: what is solid, static and on in the scene.
void CrowdService::GatherBlocks() {
    _blocks.clear();
    for (engine::Collider* collider : _world->FindObjectsOfType<engine::Collider>()) {
        if (!collider->isAttached() || collider->isTrigger() || collider->isController() || collider->attachedRigidbody())
            continue;
        _blocks.push_back(Block{engine::Ref<engine::Collider>(collider), collider->bounds(), collider->entity().layer()});
    }
    _blocksKnown = true;
    _blocksFrame = engine::Time::frameCount();
}

// Everyone in the crowd where they stand now: this frame's walkers all push against this picture.
void CrowdService::BuildIfNewFrame() {
    engine::World& world = engine::World::Current();
    if (&world == _world && engine::Time::frameCount() == _builtFrame) return;
    if (&world != _world) _blocksKnown = false;
    _world      = &world;
    _builtFrame = engine::Time::frameCount();
    if (BlocksOutdated()) GatherBlocks();

    _grid.Clear();
    for (std::size_t slot = 0; slot < _members.size(); ++slot) {
        Member& member = _members[slot];
        if (!member.InUse) continue;
        const engine::Component*   mover = member.Mover.Get();
        const CharacterController* body  = member.Body.Get();
        if (!mover || !body || !body->isActiveAndEnabled()) {
            Release(static_cast<int>(slot));
            continue;
        }
        member.Agent = _grid.Add(body->transform().position(), body->radius());
    }
    _grid.Build();
}

CrowdService::Member& CrowdService::Place(engine::Component& mover, CharacterController& body, CrowdPlace& place) {
    if (place.Slot >= 0 && static_cast<std::size_t>(place.Slot) < _members.size()) {
        Member& member = _members[static_cast<std::size_t>(place.Slot)];
        if (member.InUse && member.Generation == place.Generation && member.Body == &body) return member;
    }
    int slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<int>(_members.size());
        _members.emplace_back();
    }
    Member& member = _members[static_cast<std::size_t>(slot)];
    member.Mover.Reset(&mover);
    member.Body.Reset(&body);
    member.InUse = true;
    member.Agent = -1; // in the grid from the next frame on
    place         = CrowdPlace{slot, member.Generation};
    return member;
}

bool CrowdService::OnGround(const CharacterController& body, const Vector3& at) const {
    if (!body.isGrounded()) return false;
    const int   layer     = body.entity().layer();
    const float tolerance = body.skinWidth() + GroundTolerance;
    for (const Block& block : _blocks) {
        const Vector3 lo = block.Box.min(), hi = block.Box.max();
        if (at.x < lo.x || at.x > hi.x || at.z < lo.z || at.z > hi.z || std::fabs(at.y - hi.y) > tolerance) continue;
        if (!engine::Physics::GetIgnoreLayerCollision(layer, block.Layer)) return true;
    }
    return false;
}

// Anything solid that stands higher than a step between the feet and the head is a wall.
bool CrowdService::NearWall(const CharacterController& body, const Vector3& at) const {
    const int   layer = body.entity().layer();
    const float reach = body.radius() + body.skinWidth() + WallMargin;
    for (const Block& block : _blocks) {
        const Vector3 lo = block.Box.min(), hi = block.Box.max();
        if (hi.y <= at.y + body.stepOffset() || lo.y >= at.y + body.height()) continue;
        if (FlatDistanceToBox(at, block.Box) >= reach) continue;
        if (!engine::Physics::GetIgnoreLayerCollision(layer, block.Layer)) return true;
    }
    return false;
}

// Out of the neighbours' circles, to the skin's width off them as the controller's sweeps kept it.
// The neighbours stand where they are now, those that walked before it this frame included: each
// walker gives way in full, as a controller stopped at the others did, so that a pile pressing in on
// the player does not squeeze together. A few looks again from where each push put it settle one
// wedged between others.
Vector3 CrowdService::PushOut(const Member& self, const CharacterController& body, Vector3 at) {
    const float radius = body.radius() + body.skinWidth();
    const float most   = body.radius(); // the furthest one frame's push may carry it
    _near.clear();
    _grid.ForEachNear(at, radius + most, [&](int agent) {
        if (agent != self.Agent) _near.push_back(agent);
    });
    const Vector3 start = at;
    for (int pass = 0; pass < PushPasses; ++pass) {
        Vector3 push;
        int     touching = 0;
        for (const int agent : _near) {
            const Vector3& other = _grid.position(agent);
            float          dx = at.x - other.x, dz = at.z - other.z;
            const float    apart   = std::sqrt(dx * dx + dz * dz);
            const float    overlap = radius + _grid.radius(agent) - apart;
            if (overlap <= 0.0f) continue;
            if (apart < 1e-4f) {
                // Right on top of each other: part along a direction of its own, the same every time.
                const float angle = 2.39996323f * static_cast<float>(self.Agent < 0 ? agent : self.Agent);
                dx = std::cos(angle);
                dz = std::sin(angle);
            } else {
                dx /= apart;
                dz /= apart;
            }
            push.x += dx * overlap;
            push.z += dz * overlap;
            ++touching;
        }
        if (touching == 0) break;
        // The mean of the pushes: their sum would throw one wedged between several beyond its place.
        at += push / static_cast<float>(touching);
    }
    Vector3     pushed = at - start;
    const float length = std::sqrt(pushed.x * pushed.x + pushed.z * pushed.z);
    if (length > most) pushed *= most / length;
    return start + pushed;
}

bool CrowdService::Walk(engine::Component& mover, CharacterController& body, CrowdPlace& place, const Vector3& step,
                        const Vector3& keepClearOf, float clearance) {
    BuildIfNewFrame();
    Member&       self = Place(mover, body, place);
    const Vector3 from = body.transform().position();
    if (!OnGround(body, from)) return false;

    Vector3 to = from + Vector3(step.x, 0.0f, step.z);
    to = PushOut(self, body, to);
    // The one to keep clear of does not give way.
    const float keep = body.radius() + body.skinWidth() + clearance;
    const float dx = to.x - keepClearOf.x, dz = to.z - keepClearOf.z;
    const float apart = std::sqrt(dx * dx + dz * dz);
    if (apart < keep && apart > 1e-4f) {
        to.x = keepClearOf.x + dx / apart * keep;
        to.z = keepClearOf.z + dz / apart * keep;
    }
    if (NearWall(body, to) || !OnGround(body, to)) return false;

    const float moved = Vector3(to.x - from.x, 0.0f, to.z - from.z).magnitude();
    if (moved < StandStill) return true;
    body.PlaceAt(Vector3(to.x, from.y, to.z));
    if (self.Agent >= 0) _grid.SetPosition(self.Agent, body.transform().position());
    return true;
}

} // namespace Services::Crowd
