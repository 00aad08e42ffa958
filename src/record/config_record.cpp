/*
 * Stores one model's record in a fixed array big enough for the longest layout, and exposes only
 * the first RecordLength(model) bytes. Every typed getter and setter checks its range through
 * CheckRange first, then reads or writes little-endian bytes; Slice and Write do the same for a
 * Field.
 */
#include "record/config_record.h"

#include <algorithm>
#include <stdexcept>

namespace quorvel {

ConfigRecord::ConfigRecord(ModelIndex model) : model_(model) {
    if (RecordLength(model) == 0) {
        throw std::invalid_argument("ConfigRecord: unknown model");
    }
}

// Fills the whole backing array, so bytes past a shorter layout stay zero as well.
void ConfigRecord::Clear() { bytes_.fill(0); }

void ConfigRecord::Assign(std::span<const std::uint8_t> data) {
    if (data.size() != size()) {
        throw std::invalid_argument("ConfigRecord::Assign: wrong length");
    }
    std::copy(data.begin(), data.end(), bytes_.begin());
}

void ConfigRecord::CheckRange(std::size_t offset, std::size_t count) const {
    // A field outside the layout is a programming error, never user input.
    if (offset > size() || count > size() - offset) {
        throw std::out_of_range("ConfigRecord: field outside the layout");
    }
}

std::uint8_t ConfigRecord::U8(std::size_t offset) const {
    CheckRange(offset, 1);
    return bytes_[offset];
}

void ConfigRecord::SetU8(std::size_t offset, std::uint8_t value) {
    CheckRange(offset, 1);
    bytes_[offset] = value;
}

std::uint16_t ConfigRecord::U16(std::size_t offset) const {
    CheckRange(offset, 2);
    return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
}

void ConfigRecord::SetU16(std::size_t offset, std::uint16_t value) {
    CheckRange(offset, 2);
    bytes_[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::int32_t ConfigRecord::I32(std::size_t offset) const {
    CheckRange(offset, 4);
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v |= static_cast<std::uint32_t>(bytes_[offset + i]) << (8 * i);
    }
    // Bytes 00 00 00 80 read as 0x80000000 and come back as the most negative int32.
    return static_cast<std::int32_t>(v);
}

void ConfigRecord::SetI32(std::size_t offset, std::int32_t value) {
    CheckRange(offset, 4);
    const auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

std::span<const std::uint8_t> ConfigRecord::Slice(Field field) const {
    CheckRange(field.offset, field.size);
    return {bytes_.data() + field.offset, field.size};
}

void ConfigRecord::Write(Field field, std::span<const std::uint8_t> data) {
    CheckRange(field.offset, field.size);
    if (data.size() > field.size) {
        throw std::out_of_range("ConfigRecord::Write: data wider than the field");
    }
    std::copy(data.begin(), data.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(field.offset));
}

bool operator==(const ConfigRecord& a, const ConfigRecord& b) {
    // Records of different models are unequal even when their bytes match, and only the layout's
    // bytes are compared.
    return a.model_ == b.model_ && std::ranges::equal(a.bytes(), b.bytes());
}

}  // namespace quorvel
