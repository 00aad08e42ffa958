// The configuration record: a plain little-endian byte array of one layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "record/record_layout.h"

namespace quorvel {

class ConfigRecord {
public:
    // A zero-filled record of the given model's layout.
    explicit ConfigRecord(ModelIndex model = kModelQT731x);

    ModelIndex model() const { return model_; }
    std::size_t size() const { return RecordLength(model_); }

    std::span<const std::uint8_t> bytes() const { return {bytes_.data(), size()}; }
    std::span<std::uint8_t> bytes() { return {bytes_.data(), size()}; }

    // Sets every byte of the layout to zero.
    void Clear();

    // Copies `data` (exactly size() bytes) over the record.
    void Assign(std::span<const std::uint8_t> data);

    std::uint8_t U8(std::size_t offset) const;
    void SetU8(std::size_t offset, std::uint8_t value);

    std::uint16_t U16(std::size_t offset) const;
    void SetU16(std::size_t offset, std::uint16_t value);

    std::int32_t I32(std::size_t offset) const;
    void SetI32(std::size_t offset, std::int32_t value);

    std::span<const std::uint8_t> Slice(Field field) const;
    // Writes `data` from the field's first byte; the rest of the field is
    // left as it is. `data` must fit in the field.
    void Write(Field field, std::span<const std::uint8_t> data);

    friend bool operator==(const ConfigRecord& a, const ConfigRecord& b);

private:
    void CheckRange(std::size_t offset, std::size_t count) const;

    ModelIndex model_;
    std::array<std::uint8_t, layout::kMaxLength> bytes_{};
};

}  // namespace quorvel
