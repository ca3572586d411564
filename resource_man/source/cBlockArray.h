#pragma once
#include <cstdint>

// A plain array of 16-byte records (four little-endian u32 fields), used for
// record tables read straight from a stream. Growth keeps the old records;
// new records are not cleared.
class cBlockArray
{
public:
    static constexpr uint32_t kRecordSize = 16;
    static constexpr uint32_t kMaxRecords = 1u << 28; // byte size must fit 32 bits

    cBlockArray() = default;
    ~cBlockArray() { delete[] mData; }
    cBlockArray(const cBlockArray&) = delete;
    cBlockArray& operator=(const cBlockArray&) = delete;

    // Grows to n records keeping the old ones; 0 frees everything; a smaller
    // non-zero n changes nothing. False when n cannot be met.
    bool Resize(uint32_t n);
    uint32_t GetCount() const { return mCount; }
    uint8_t* GetData() const { return mData; }

    uint32_t Get(uint32_t record, uint32_t field) const;
    void Set(uint32_t record, uint32_t field, uint32_t value);

private:
    uint8_t* mData = nullptr;
    uint32_t mCount = 0;
};
