/*
 * Holds the bricks of the playfield: owns each brick model by key, places them on a row-by-column
 * grid from the record's layout codes, and answers ball collisions against that grid. Layouts are
 * used from the last towards the first as distinct finds grow. When every flower is freed,
 * NextWave builds the next layout above the field and moves the old bricks into the incoming rows,
 * Update slides them down, and FinishDrop settles them back into the grid. Removal is deferred:
 * bricks are marked deleted and Sweep later drops them from the map, grids and flower list and
 * reports them.
 */
#include "bricks/cArcanoidBrickField.h"

#include <algorithm>
#include <cmath>

#include "bricks/cArcanoidBallModel.h"
#include "bricks/cArcanoidGame.h"
#include "bricks/iArcanoidEvents.h"
#include "bricks/iArcanoidList.h"
#include "state/cIspyRecord.h"

namespace arcanoid {

namespace {

// Length of a wave's slide, counted down in Update before FinishDrop settles it.
constexpr float kDropSeconds = 3.0f;
constexpr float kLayoutHeight = kLayoutRows * kCellHeight;   // 252

struct sCodeInfo
{
    bool brick;
    eBrickKind kind;
    int32_t hitPoints;   // 0: the kind's own
    int32_t colour;
};

// Maps a layout code to its brick; any code not listed, including 0, leaves the cell empty.
sCodeInfo InfoOf(uint8_t code)
{
    switch (code) {
    case 1: return {true, eBrickKind::Flower, 1, 0};
    case 2: return {true, eBrickKind::Flower, 2, 0};
    case 3: return {true, eBrickKind::Plain, 1, 0};
    case 4: return {true, eBrickKind::Plain, 2, 0};
    case 5: return {true, eBrickKind::Timer, 0, 0};
    case 6: return {true, eBrickKind::Bomb, 0, 0};
    case 7: return {true, eBrickKind::Portal, 0, cArcanoidBrickModel::kRed};
    case 8: return {true, eBrickKind::Portal, 0, cArcanoidBrickModel::kBlue};
    case 9: return {true, eBrickKind::Stone, 0, 0};
    default: return {false, eBrickKind::Plain, 0, 0};
    }
}

bool InGrid(int32_t row, int32_t column)
{
    return row >= 0 && row < kRows && column >= 0 && column < kColumns;
}

} // namespace

const std::array<uint8_t, 4 * kLayoutCells>& cArcanoidBrickField::DefaultLayouts()
{
    static const std::array<uint8_t, 4 * kLayoutCells> layouts = {
        0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0,
        2, 2, 2, 2, 2, 3, 2, 2, 3, 2, 2, 3,
        2, 2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2,
        2, 0, 2, 3, 3, 2, 2, 2, 2, 0, 3, 2,

        0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0,
        0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0,
        0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,
        2, 2, 2, 2, 2, 3, 2, 2, 3, 2, 2, 3,
        2, 2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2,
        2, 2, 2, 3, 3, 2, 2, 2, 2, 2, 3, 2,

        1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0,
        2, 2, 2, 2, 2, 3, 2, 2, 3, 2, 2, 3,
        2, 2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2,
        0, 2, 2, 3, 3, 2, 2, 2, 2, 2, 3, 0,

        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0,
        2, 0, 0, 2, 3, 0, 0, 3, 2, 0, 0, 2,
        0, 2, 2, 0, 0, 3, 3, 0, 2, 0, 2, 2,
        0, 2, 2, 0, 0, 3, 0, 0, 2, 2, 0, 2,
        2, 0, 0, 2, 3, 0, 0, 0, 2, 0, 0, 2,
    };
    return layouts;
}

cArcanoidBrickField::cArcanoidBrickField() = default;
cArcanoidBrickField::~cArcanoidBrickField() = default;

void cArcanoidBrickField::Init(cArcanoidGame* owner, iArcanoidList* list, float x0, float y0, float z)
{
    m_owner = owner;
    m_list = list;
    m_x0 = x0;
    m_y0 = y0;
    m_z = z;
    // Bricks of a dropping wave that slide below this line are broken in Update.
    m_breakLine = y0 - 320.0f;
    // The collision area reaches one cell left of and above the grid origin.
    m_fieldRect = {x0 - kCellWidth, y0 + kCellHeight, x0 + 1105.0f, y0 - 336.0f};
}

cArcanoidBrickModel* cArcanoidBrickField::Live(uint64_t key)
{
    // Key 0 marks an empty slot; a brick marked deleted but not yet swept counts as absent too.
    if (key == 0)
        return nullptr;
    auto it = m_bricks.find(key);
    return it != m_bricks.end() && !it->second->Deleted() ? it->second.get() : nullptr;
}

cArcanoidBrickModel* cArcanoidBrickField::Brick(uint64_t key)
{
    return Live(key);
}

cArcanoidBrickModel* cArcanoidBrickField::At(int32_t row, int32_t column)
{
    return InGrid(row, column) ? Live(m_grid[static_cast<size_t>(row * kColumns + column)]) : nullptr;
}

cArcanoidBrickModel* cArcanoidBrickField::IncomingAt(int32_t row, int32_t column)
{
    if (row < 0 || row >= kIncomingRows || column < 0 || column >= kColumns)
        return nullptr;
    return Live(m_incoming[static_cast<size_t>(row * kColumns + column)]);
}

void cArcanoidBrickField::CellOf(sVec2 p, float x0, float y0, int32_t& row, int32_t& column)
{
    // Int division truncates toward zero, so a point up to one cell width left of x0, or one cell
    // height above y0, still maps to column or row 0.
    column = static_cast<int32_t>(p.x - x0) / static_cast<int32_t>(kCellWidth);
    row = static_cast<int32_t>(y0 - p.y) / static_cast<int32_t>(kCellHeight);
}

sVec2 cArcanoidBrickField::CellCentre(int32_t row, int32_t column) const
{
    return {m_x0 + 43.0f + kCellWidth * static_cast<float>(column),
            m_y0 - 21.0f - kCellHeight * static_cast<float>(row)};
}

uint8_t cArcanoidBrickField::Code(int32_t index) const
{
    // Without a record or layout, or outside one layout, the code is 0, so no brick; the same
    // holds when the record's codes run short.
    if (!m_record || m_layoutIndex < 0 || index < 0 || index >= kLayoutCells)
        return 0;
    const size_t at = static_cast<size_t>(m_layoutIndex) * kLayoutCells + static_cast<size_t>(index);
    return at < m_record->cellCodes.size() ? m_record->cellCodes[at] : 0;
}

void cArcanoidBrickField::SetState(int32_t s)
{
    // A repeated state does nothing, so portal linking happens only on entering the active state.
    if (s == m_state)
        return;
    m_state = s;
    if (s == kFieldEmpty) {
        m_layoutCount = 0;
        m_namesPerLayout = 0;
        m_layoutStep = 0;
        m_layoutIndex = -1;
        m_record = nullptr;
        m_explosions.clear();
        m_portals.clear();
    } else if (s == kFieldActive) {
        m_explosions.clear();
        // Each live portal links to the live portal of its partner colour, if there is one.
        for (const auto& [colour, key] : m_portals) {
            cArcanoidBrickModel* portal = Live(key);
            if (!portal)
                continue;
            auto partner = m_portals.find(portal->PartnerColour());
            if (partner != m_portals.end() && Live(partner->second))
                portal->SetPartner(partner->second);
        }
    }
}

void cArcanoidBrickField::ChooseLayout(int32_t found)
{
    // At least one name per layout, and never before the first layout.
    const int32_t perLayout = std::max<int32_t>(1, m_namesPerLayout);
    // Example: 3 names per layout and 7 found give step 2; with 4 layouts that is index 1. Steps
    // past the first layout clamp to index 0.
    m_layoutStep = std::max<int32_t>(0, found) / perLayout;
    m_layoutIndex = std::clamp<int32_t>(m_layoutCount - 1 - m_layoutStep, 0, std::max(0, m_layoutCount - 1));
}

void cArcanoidBrickField::BuildLevel(cIspyRecord& record)
{
    if (m_state != kFieldEmpty)
        Clear();
    m_record = &record;
    m_layoutCount = static_cast<int32_t>(record.cellCodes.size() / kLayoutCells);
    // A record with fewer codes than one layout gets the four default layouts written into it, so
    // later ClearCell edits land in the record.
    if (m_layoutCount < 1) {
        const auto& d = DefaultLayouts();
        record.cellCodes.assign(d.begin(), d.end());
        m_layoutCount = 4;
    }
    const int32_t found = m_list->DistinctFound();
    const int32_t added = m_list->DistinctAdded();
    // E.g. 10 added plus 2 found over 4 layouts gives 3 names per layout; the result is never
    // below 1.
    m_namesPerLayout = std::max<int32_t>(1, (added + found) / m_layoutCount);
    m_layoutStep = 0;
    // A fresh level starts on the last layout whatever has been found; only NextWave calls
    // ChooseLayout.
    m_layoutIndex = m_layoutCount - 1;
    BuildFromCodes(m_grid.data(), m_y0);
    SetState(kFieldBuilt);
}

void cArcanoidBrickField::BuildFromCodes(uint64_t* destination, float originY)
{
    for (int32_t i = 0; i < kLayoutCells; ++i) {
        const int32_t r = i / kColumns;
        const int32_t c = i % kColumns;
        destination[i] = 0;
        const sCodeInfo info = InfoOf(Code(i));
        if (!info.brick)
            continue;
        // Flowers stop once the flower list holds as many as the list has entries; further flower
        // codes leave the cell empty.
        if (info.kind == eBrickKind::Flower &&
            static_cast<int32_t>(m_flowers.size()) >= m_list->ListedCount())
            continue;
        const uint64_t key = m_owner->NextKey();
        auto brick = std::make_unique<cArcanoidBrickModel>(*m_owner, key, info.kind);
        cArcanoidBrickModel& b = *brick;
        m_bricks.emplace(key, std::move(brick));
        if (info.kind == eBrickKind::Flower)
            m_flowers.push_back(key);
        // A portal takes the other colour as its partner; a later portal of the same colour
        // replaces the earlier one in m_portals.
        if (info.colour != 0) {
            const int32_t other = info.colour == cArcanoidBrickModel::kRed ? cArcanoidBrickModel::kBlue
                                                                           : cArcanoidBrickModel::kRed;
            b.SetColours(info.colour, other);
            m_portals[info.colour] = key;
        }
        b.SetCell(r, c);
        b.SetSize(kCellWidth, kCellHeight);
        // Positions come from originY, so a wave built by NextWave sits one layout height above
        // the field until it drops.
        b.SetPosition({m_x0 + 43.0f + kCellWidth * static_cast<float>(c),
                       originY - 21.0f - kCellHeight * static_cast<float>(r)});
        m_owner->Events().ObjectSpawned({eObjectKind::Brick, key});
        b.Start();
        if (info.hitPoints > 0)
            b.SetHitPoints(info.hitPoints);
        destination[i] = key;
    }
}

void cArcanoidBrickField::NextWave(bool dropOld)
{
    // Set directly rather than through SetState, so queued explosions and portal entries are kept;
    // links are cut now and restored when the drop ends in the active state.
    m_state = kFieldDropping;
    for (const auto& [colour, key] : m_portals)
        if (cArcanoidBrickModel* p = Live(key))
            p->Unlink();
    ChooseLayout(m_list->DistinctFound());
    m_dropTimer = kDropSeconds;
    m_incoming.fill(0);
    // The new layout fills the incoming rows from 0, above the field.
    BuildFromCodes(m_incoming.data(), m_y0 + kLayoutHeight);
    for (int32_t r = 0; r < kRows; ++r)
        for (int32_t c = 0; c < kColumns; ++c) {
            cArcanoidBrickModel* b = At(r, c);
            if (!b)
                continue;
            if (dropOld) {
                // Old bricks move kLayoutRows rows down, below the new layout; e.g. grid row 0
                // becomes incoming row kLayoutRows.
                m_incoming[static_cast<size_t>((r + kLayoutRows) * kColumns + c)] = b->Key();
                b->SetCell(r + kLayoutRows, c);
            } else {
                b->Remove();
            }
        }
    // During the drop every brick is reached through m_incoming only.
    m_grid.fill(0);
}

void cArcanoidBrickField::FinishDrop()
{
    for (int32_t r = 0; r < kIncomingRows; ++r)
        for (int32_t c = 0; c < kColumns; ++c) {
            const size_t i = static_cast<size_t>(r * kColumns + c);
            cArcanoidBrickModel* b = Live(m_incoming[i]);
            if (!b)
                continue;
            // Rows that fit the grid keep their index and snap to the cell centre; rows pushed
            // past kRows break while dropping, or are deleted at once otherwise, unless already on
            // their destroy animation.
            if (r < kRows) {
                m_grid[i] = b->Key();
                b->SetCell(r, c);
                b->SetPosition(CellCentre(r, c));
            } else if (b->Anim() != eAnim::Destroy) {
                if (m_state == kFieldDropping)
                    b->Break();
                else
                    b->MarkDeleted();
            }
        }
    m_incoming.fill(0);
    // Only a real drop reports to the owner and activates; Resume and Pause set the built state
    // first to settle a wave without that.
    if (m_state == kFieldDropping) {
        m_owner->OnDropFinished();
        SetState(kFieldActive);
    }
}

void cArcanoidBrickField::Resume()
{
    if (m_state != kFieldBuilt && m_state != kFieldPaused)
        return;
    // No flowers left: the next layout replaces the old bricks at once, without a slide.
    if (m_flowers.empty()) {
        NextWave(false);
        m_state = kFieldBuilt;
        FinishDrop();
    }
    SetState(kFieldActive);
}

void cArcanoidBrickField::Pause()
{
    // A drop in progress is finished on the spot, leaving the field built rather than paused.
    if (m_state == kFieldDropping) {
        m_state = kFieldBuilt;
        FinishDrop();
    } else if (m_state == kFieldActive) {
        m_state = kFieldPaused;
    }
}

void cArcanoidBrickField::Clear()
{
    // Settling any drop first means no wave is left half-moved before the bricks are marked.
    Pause();
    for (uint64_t key : m_grid)
        if (cArcanoidBrickModel* b = Live(key))
            b->MarkDeleted();
    for (uint64_t key : m_incoming)
        if (cArcanoidBrickModel* b = Live(key))
            b->MarkDeleted();
    // Bricks still breaking go with the field.
    for (auto& [key, b] : m_bricks)
        b->MarkDeleted();
    m_grid.fill(0);
    m_incoming.fill(0);
    m_flowers.clear();
    SetState(kFieldEmpty);
}

void cArcanoidBrickField::AddExplosion(int32_t kind, int32_t column, int32_t row, int32_t radius)
{
    m_explosions.push_back({kind, column, row, radius});
}

void cArcanoidBrickField::Update(float dt)
{
    // One queued explosion per step; only kind 1 breaks bricks, in the square of the given radius
    // around its cell but not the cell itself. E.g. radius 1 breaks up to 8 neighbours.
    if (m_state == kFieldActive && !m_explosions.empty()) {
        const sExplosion e = m_explosions.front();
        m_explosions.pop_front();
        for (int32_t c = e.column - e.radius; c <= e.column + e.radius; ++c)
            for (int32_t r = e.row - e.radius; r <= e.row + e.radius; ++r) {
                if (!InGrid(r, c) || (r == e.row && c == e.column))
                    continue;
                cArcanoidBrickModel* b = At(r, c);
                if (b && b->Anim() != eAnim::Destroy && e.kind == 1)
                    b->Break();
            }
    } else if (m_state == kFieldDropping) {
        const float dy = m_dropSpeed * dt;
        for (uint64_t key : m_incoming)
            if (cArcanoidBrickModel* b = Live(key))
                b->MovePictureBy(dy);
        // One break sound per step however many bricks cross the line.
        bool sounded = false;
        for (int32_t r = kRows; r < kIncomingRows; ++r)
            for (int32_t c = 0; c < kColumns; ++c) {
                const size_t i = static_cast<size_t>(r * kColumns + c);
                cArcanoidBrickModel* b = Live(m_incoming[i]);
                if (!b || !(b->Position().y < m_breakLine) || b->IsDestroying())
                    continue;
                // A brick whose destroy animation is set but which IsDestroying does not report is
                // deleted and its slot cleared rather than broken again.
                if (b->Anim() == eAnim::Destroy) {
                    b->MarkDeleted();
                    m_incoming[i] = 0;
                    continue;
                }
                b->Break();
                if (!sounded) {
                    sounded = true;
                    m_owner->PlaySound(kSoundBreak, false);
                }
            }
        m_dropTimer -= dt;
        if (m_dropTimer <= 0.0f && m_state == kFieldDropping)
            FinishDrop();
    }
}

void cArcanoidBrickField::UpdateBricks(float dt)
{
    // Keys are copied first so the map is not iterated while bricks update; each is looked up
    // again so bricks deleted meanwhile are skipped.
    std::vector<uint64_t> keys;
    keys.reserve(m_bricks.size());
    for (const auto& [key, b] : m_bricks)
        if (!b->Deleted())
            keys.push_back(key);
    for (uint64_t key : keys)
        if (cArcanoidBrickModel* b = Live(key))
            b->Update(dt);
}

void cArcanoidBrickField::Sweep()
{
    for (auto it = m_bricks.begin(); it != m_bricks.end();) {
        if (!it->second->Deleted()) {
            ++it;
            continue;
        }
        const uint64_t key = it->first;
        // Every slot holding the key is cleared before the brick is erased, so no grid or list
        // keeps a key with no brick.
        std::replace(m_grid.begin(), m_grid.end(), key, uint64_t{0});
        std::replace(m_incoming.begin(), m_incoming.end(), key, uint64_t{0});
        std::erase(m_flowers, key);
        const eBrickKind kind = it->second->Kind();
        it = m_bricks.erase(it);
        // Bomb and portal keys are also passed to the owner's RemoveHolder.
        if (kind == eBrickKind::Bomb || kind == eBrickKind::Portal)
            m_owner->RemoveHolder(key);
        m_owner->Events().ObjectRemoved({eObjectKind::Brick, key});
    }
}

void cArcanoidBrickField::ClearCell(const cArcanoidBrickModel& brick)
{
    const int32_t r = brick.Row();
    const int32_t c = brick.Column();
    if (!InGrid(r, c))
        return;
    uint64_t& cell = m_grid[static_cast<size_t>(r * kColumns + c)];
    // A brick no longer in its recorded cell leaves that cell alone.
    if (cell != brick.Key())
        return;
    cell = 0;
    // The old top row kept by a wave has no code in this layout.
    if (r >= kLayoutRows || !m_record || m_layoutIndex < 0)
        return;
    // Zeroing the code in the record keeps the brick gone when this layout is built again.
    const size_t at = static_cast<size_t>(m_layoutIndex) * kLayoutCells + static_cast<size_t>(r * kColumns + c);
    if (at < m_record->cellCodes.size())
        m_record->cellCodes[at] = 0;
}

void cArcanoidBrickField::OnDestroyed(cArcanoidBrickModel& brick)
{
    if (brick.Kind() == eBrickKind::Flower)
        OnFlowerDestroyed(brick);
    else if (brick.Kind() == eBrickKind::Portal)
        OnPortalDestroyed(brick);
    else
        OnBrickDestroyed(brick);
}

void cArcanoidBrickField::OnBrickDestroyed(cArcanoidBrickModel& brick)
{
    // Outside the active state, e.g. a brick broken during a drop, the grid cell is left as is.
    if (m_state == kFieldActive)
        ClearCell(brick);
}

void cArcanoidBrickField::OnPortalDestroyed(cArcanoidBrickModel& portal)
{
    // Only the map entry still naming this brick is removed; any portal whose partner colour is
    // this one is unlinked.
    auto own = m_portals.find(portal.OwnColour());
    if (own != m_portals.end() && own->second == portal.Key())
        m_portals.erase(own);
    for (const auto& [colour, key] : m_portals) {
        cArcanoidBrickModel* p = Live(key);
        if (p && p->PartnerColour() == portal.OwnColour())
            p->Unlink();
    }
    if (m_state == kFieldActive)
        ClearCell(portal);
}

void cArcanoidBrickField::OnFlowerDestroyed(cArcanoidBrickModel& flower)
{
    // Flowers destroyed outside the active state are not reported as freed.
    if (m_state != kFieldActive)
        return;
    ClearCell(flower);
    std::erase(m_flowers, flower.Key());
    m_owner->OnFlowerFreed(flower.Key());
    // The last freed flower starts a wave that keeps the old bricks, but only while the list still
    // has entries.
    if (m_flowers.empty() && m_state == kFieldActive && m_list->ListedCount() > 0) {
        NextWave(true);
        m_owner->OnWaveCleared();
    }
}

void cArcanoidBrickField::DropFlower()
{
    // Takes the oldest flower without reporting it as freed; ClearCell zeroes its code when it
    // still holds its grid cell.
    if ((m_state != kFieldBuilt && m_state != kFieldPaused) || m_flowers.empty())
        return;
    const uint64_t key = m_flowers.front();
    m_flowers.erase(m_flowers.begin());
    if (cArcanoidBrickModel* f = Live(key)) {
        ClearCell(*f);
        f->MarkDeleted();
    }
    // With no flowers left, the owner deletes its bonuses.
    if (m_flowers.empty())
        m_owner->DeleteBonuses();
}

bool cArcanoidBrickField::SolidAt(int32_t row, int32_t column, const cArcanoidBallModel& ball)
{
    cArcanoidBrickModel* b = At(row, column);
    return b && b->IsSolidFor(ball);
}

bool cArcanoidBrickField::EmptyOrOpen(int32_t row, int32_t column, const cArcanoidBallModel& ball)
{
    // Off-grid and empty cells count as open.
    return !SolidAt(row, column, ball);
}

bool cArcanoidBrickField::BounceOff(cArcanoidBrickModel& brick, int side, cArcanoidBallModel& ball, sVec2& q)
{
    const sRectF box = brick.Rect();
    const float rad = ball.radius;
    // A hit the brick rejects lets the ball through; the result is true either way.
    if (!brick.OnHit(ball))
        return true;
    sVec2& v = ball.velocity;
    // Each side pushes q outside the box by the radius and turns the matching velocity component
    // away from the brick; e.g. a top hit makes v.y positive, as top lies above bottom.
    switch (side) {
    case kSideLeft: q.x = box.left - rad; v.x = -std::abs(v.x); break;
    case kSideTop: q.y = box.top + rad; v.y = std::abs(v.y); break;
    case kSideRight: q.x = box.right + rad; v.x = std::abs(v.x); break;
    case kSideBottom: q.y = box.bottom - rad; v.y = -std::abs(v.y); break;
    default: break;
    }
    return true;
}

bool cArcanoidBrickField::Collide(cArcanoidBallModel& ball, sVec2& q)
{
    // The guard clears m_ballUnderTest on every return below.
    struct sUnderTest
    {
        const cArcanoidBallModel*& slot;
        ~sUnderTest() { slot = nullptr; }
    } underTest{m_ballUnderTest};
    m_ballUnderTest = &ball;

    if (!PointInRect(m_fieldRect, q))
        return false;
    int32_t r = 0;
    int32_t c = 0;
    CellOf(q, m_x0, m_y0, r, c);
    if (!InGrid(r, c))
        return false;
    const float rad = ball.radius;
    // A brick "across" a side counts as open when it is there but not solid.
    auto open = [&](int32_t rr, int32_t cc) { return EmptyOrOpen(rr, cc, ball); };

    cArcanoidBrickModel* centre = At(r, c);
    // Ball inside a solid brick: a side is a candidate only when the cell across it is open and,
    // for left, right and top, inside the grid; the bottom side has no such grid check.
    if (centre && centre->IsSolidFor(ball)) {
        int mask = 0;
        if (open(r, c - 1) && c > 0)
            mask |= kSideLeft;
        if (open(r, c + 1) && c < kColumns - 1)
            mask |= kSideRight;
        if (open(r - 1, c) && r > 0)
            mask |= kSideTop;
        if (open(r + 1, c))
            mask |= kSideBottom;
        // First with a reach of 255 over all four sides, then with the ball radius over the open
        // sides only; no side found means no bounce.
        int side = centre->HitSideOfBall(q, ball.velocity, 255.0f, kSideLeft | kSideTop | kSideRight | kSideBottom);
        if (side == 0)
            side = centre->HitSideOfBall(q, ball.velocity, rad, mask);
        if (side == 0)
            return false;
        return BounceOff(*centre, side, ball, q);
    }

    struct sFacing
    {
        int side;
        int dr;
        int dc;   // the cell whose emptiness opens the side, from the ball's cell
    };
    struct sNeighbour
    {
        int dr;
        int dc;
        sFacing sides[3];
        int count;
    };
    // For each of the eight neighbours, the sides it could present to the ball, each with the
    // cell, relative to the ball's cell, that must be open for that side to be hit.
    static const sNeighbour kNeighbours[] = {
        {-1, -1, {{kSideRight, -1, 0}, {kSideBottom, 0, -1}, {}}, 2},                        // NW
        {0, -1, {{kSideTop, -1, -1}, {kSideRight, 0, 0}, {kSideBottom, 1, -1}}, 3},          // W
        {1, -1, {{kSideTop, 0, -1}, {kSideRight, 1, 0}, {}}, 2},                             // SW
        {-1, 0, {{kSideLeft, -1, -1}, {kSideRight, -1, 1}, {kSideBottom, 0, 0}}, 3},         // N
        {1, 0, {{kSideLeft, 1, -1}, {kSideRight, 1, 1}, {kSideTop, 0, 0}}, 3},               // S
        {-1, 1, {{kSideLeft, -1, 0}, {kSideBottom, 0, 1}, {}}, 2},                           // NE
        {0, 1, {{kSideLeft, 0, 0}, {kSideTop, -1, 1}, {kSideBottom, 1, 1}}, 3},              // E
        {1, 1, {{kSideLeft, 1, 0}, {kSideTop, 0, 1}, {}}, 2},                                // SE
    };
    // The nearest solid neighbour closer than the radius wins; on equal distance the earlier table
    // entry stays.
    float best = rad;
    cArcanoidBrickModel* candidate = nullptr;
    int candidateMask = 0;
    for (const sNeighbour& n : kNeighbours) {
        cArcanoidBrickModel* x = At(r + n.dr, c + n.dc);
        if (!x || !x->IsSolidFor(ball))
            continue;
        int mask = 0;
        for (int i = 0; i < n.count; ++i)
            if (open(r + n.sides[i].dr, c + n.sides[i].dc))
                mask |= n.sides[i].side;
        const float d = x->DistanceToOpenSides(q, rad, mask);
        if (d < best) {
            best = d;
            candidate = x;
            candidateMask = mask;
        }
    }
    if (!candidate || !(best < rad))
        return false;
    const int side = candidate->HitSideOfBall(q, ball.velocity, rad, candidateMask);
    if (side == 0)
        return false;
    return BounceOff(*candidate, side, ball, q);
}

} // namespace arcanoid
