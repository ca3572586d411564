#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "bricks/ArcanoidGeometry.h"
#include "bricks/cArcanoidBrickModel.h"

struct cIspyRecord;

namespace arcanoid {

class cArcanoidGame;
class cArcanoidBallModel;
class iArcanoidList;

// The 12 by 7 grid of bricks, built from the layouts a hidden-object record
// holds, with waves, explosions and portal pairs. The current layout is the
// record and an index into its codes: the codes may grow under it.
class cArcanoidBrickField
{
public:
    struct sExplosion
    {
        int32_t kind;
        int32_t column;
        int32_t row;
        int32_t radius;
    };

    static const std::array<uint8_t, 4 * kLayoutCells>& DefaultLayouts();

    cArcanoidBrickField();
    ~cArcanoidBrickField();

    void Init(cArcanoidGame* owner, iArcanoidList* list, float x0, float y0, float z);
    void BuildLevel(cIspyRecord& record);
    void Resume();
    void Pause();
    void Clear();
    void Update(float dt);
    void DropFlower();
    bool Collide(cArcanoidBallModel& ball, sVec2& q);
    void AddExplosion(int32_t kind, int32_t column, int32_t row, int32_t radius);

    // Every live brick's own update, in creation order.
    void UpdateBricks(float dt);
    // Frees the bricks that are done.
    void Sweep();
    void OnDestroyed(cArcanoidBrickModel& brick);
    cArcanoidBrickModel* Brick(uint64_t key);
    const std::map<uint64_t, std::unique_ptr<cArcanoidBrickModel>>& Bricks() const { return m_bricks; }

    int32_t State() const { return m_state; }
    // The brick in play at a cell, or none.
    cArcanoidBrickModel* At(int32_t row, int32_t column);
    cArcanoidBrickModel* IncomingAt(int32_t row, int32_t column);
    // The cell holding a point, truncating towards zero.
    static void CellOf(sVec2 p, float x0, float y0, int32_t& row, int32_t& column);
    sVec2 CellCentre(int32_t row, int32_t column) const;
    int32_t LayoutCount() const { return m_layoutCount; }
    int32_t NamesPerLayout() const { return m_namesPerLayout; }
    int32_t LayoutStep() const { return m_layoutStep; }
    int32_t LayoutIndex() const { return m_layoutIndex; }
    // A code of the current layout; 0 outside the record.
    uint8_t Code(int32_t index) const;
    const std::vector<uint64_t>& Flowers() const { return m_flowers; }
    const std::deque<sExplosion>& Explosions() const { return m_explosions; }
    const std::map<int32_t, uint64_t>& Portals() const { return m_portals; }
    float DropTimer() const { return m_dropTimer; }
    float BreakLine() const { return m_breakLine; }
    const sRectF& FieldRect() const { return m_fieldRect; }
    sVec2 Origin() const { return {m_x0, m_y0}; }
    float Depth() const { return m_z; }
    const cArcanoidBallModel* BallUnderTest() const { return m_ballUnderTest; }

    // Steps of the field's own life, also driven by its owner.
    void SetState(int32_t s);
    void NextWave(bool dropOld);
    void FinishDrop();

private:
    using Grid = std::array<uint64_t, kRows * kColumns>;
    using Incoming = std::array<uint64_t, kIncomingRows * kColumns>;

    void BuildFromCodes(uint64_t* destination, float originY);
    void ChooseLayout(int32_t found);
    void ClearCell(const cArcanoidBrickModel& brick);
    void OnBrickDestroyed(cArcanoidBrickModel& brick);
    void OnPortalDestroyed(cArcanoidBrickModel& portal);
    void OnFlowerDestroyed(cArcanoidBrickModel& flower);
    cArcanoidBrickModel* Live(uint64_t key);
    bool SolidAt(int32_t row, int32_t column, const cArcanoidBallModel& ball);
    bool EmptyOrOpen(int32_t row, int32_t column, const cArcanoidBallModel& ball);
    bool BounceOff(cArcanoidBrickModel& brick, int side, cArcanoidBallModel& ball, sVec2& q);

    cArcanoidGame* m_owner = nullptr;
    iArcanoidList* m_list = nullptr;
    int32_t m_state = kFieldEmpty;
    int32_t m_layoutCount = 0;
    int32_t m_namesPerLayout = 0;
    int32_t m_layoutStep = 0;
    int32_t m_layoutIndex = -1;
    cIspyRecord* m_record = nullptr;
    float m_dropTimer = 0.0f;
    float m_dropSpeed = -84.0f;
    float m_breakLine = 0.0f;
    float m_x0 = 0.0f;
    float m_y0 = 0.0f;
    float m_z = 0.0f;
    sRectF m_fieldRect;
    Grid m_grid{};
    Incoming m_incoming{};
    std::vector<uint64_t> m_flowers;
    const cArcanoidBallModel* m_ballUnderTest = nullptr;
    std::deque<sExplosion> m_explosions;
    std::map<int32_t, uint64_t> m_portals;
    std::map<uint64_t, std::unique_ptr<cArcanoidBrickModel>> m_bricks;
};

} // namespace arcanoid
