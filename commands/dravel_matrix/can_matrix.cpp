// The names of the OIL enumerators of the matrix and the frame image made
// from the signals.
#include "commands/dravel_matrix/can_matrix.hpp"

namespace vorlane::matrix {

const char* transmission_mode_name(transmission_mode mode) {
  switch (mode) {
    case transmission_mode::direct: return "DIRECT";
    case transmission_mode::periodic: return "PERIODIC";
    case transmission_mode::mixed: return "MIXED";
    case transmission_mode::mixedext: return "MIXEDEXT";
    case transmission_mode::none: break;
  }
  return "";
}

const char* const data_length_rule_names[4] = {"GETDATA8BYTE", "GETDATAAND0", "GETDATAONLY", "GETDATACANCEL"};

std::array<std::uint8_t, 8> image_of(const matrix_ipdu& ipdu) {
  std::array<std::uint8_t, 8> image{};
  if (ipdu.data_id_format) image[0] = static_cast<std::uint8_t>(ipdu.data_id);
  for (const matrix_signal& signal : ipdu.signals) {
    const std::uint64_t value = low_bits(signal.initial_value, signal.size);
    for (std::uint32_t i = 0; i < signal.size; ++i) {
      const std::uint32_t bit = signal.position + i;  // i-th bit from the most significant one
      if (bit >= frame_bits) break;
      if ((value >> (signal.size - 1 - i)) & 1u) image[bit / 8] |= static_cast<std::uint8_t>(0x80u >> (bit % 8));
    }
  }
  return image;
}

}  // namespace vorlane::matrix
