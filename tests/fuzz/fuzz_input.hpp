#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace marivelt::fuzz {

// The fuzzer's bytes, taken from the front: settings first, then the text.
// An input that ends early gives zeros, so every input means something.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t takeByte() {
        if (rest_.empty()) {
            return 0;
        }
        const auto byte = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return byte;
    }

    // Two bytes, the first the low one.
    std::int16_t takeInt16() {
        const unsigned low = takeByte();
        const unsigned high = takeByte();
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
    }

    // Whatever is left.
    std::string_view takeRest() {
        const std::string_view rest = rest_;
        rest_ = {};
        return rest;
    }

private:
    std::string_view rest_;
};

// All of the bytes as text.
inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace marivelt::fuzz
