#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "record/AnyValue.h"
#include "record/DataRef.h"

class PropertyBase;
class SArray;

namespace DicTool {

class BinaryReader;

// Script-style text helpers. Texts are UTF-8 here, but every position and length counts UTF-16
// units, as the script runtime does; a character argument is one UTF-16 unit. Positions out of
// range are clamped and logged instead of raising.
std::vector<std::string> split(const NullableText& arr, char16_t sign);
// Splits on the first unit of sign ("Invalid sign:{0}" when longer); a null or empty sign gives
// one text per unit.
std::vector<std::string> split(const NullableText& arr, const NullableText& sign);
std::shared_ptr<SArray> splitToArray(const NullableText& arr, char16_t sign);
std::vector<std::string> splitToList(const NullableText& arr, char16_t sign);

NullableText substr(const NullableText& arr, std::int32_t startIndex, std::int32_t length);
NullableText substr(const NullableText& arr, std::int32_t startIndex);
NullableText substring(const NullableText& arr, std::int32_t startIndex, std::int32_t endIndex);
NullableText substring(const NullableText& arr, std::int32_t startIndex);
NullableText slice(const NullableText& arr, std::int32_t startIndex, std::int32_t endIndex = 0);
std::string charAt(const NullableText& t, std::int32_t index);
// Every occurrence; a null replacement removes them; a null or empty sign logs and changes nothing.
NullableText replace(const NullableText& arr, const NullableText& sign, const NullableText& replacement);
std::int32_t indexOf(const NullableText& arr, const NullableText& sign);
std::int32_t indexOf(const NullableText& arr, char16_t sign);
std::int32_t indexOf(const NullableText& arr, const NullableText& sign, std::int32_t start);
std::int32_t lastIndexOf(const NullableText& arr, const NullableText& sign);

// Numbers as texts (culture-invariant).
std::string toFixed(float t, std::int32_t count);
std::string toFixed(double t, std::int32_t count);
std::string toFullString(float t);
std::string toString(std::int32_t arr, std::int32_t value = 0);
std::string toString(std::int64_t arr, std::int32_t value = 0);
std::string toString(double arr, std::int32_t value = 0);
std::string toString(const PropertyBase* arr, std::int32_t value = 0);
NullableText toString(const NullableText& arr, std::int32_t value = 0);

// Little-endian byte-stream reads; past the end they log and give 0 or the empty text.
std::uint8_t getByte(BinaryReader& arr);
std::uint8_t getInt8(BinaryReader& arr);
std::int8_t getUint8(BinaryReader& arr);
std::int16_t getInt16(BinaryReader& arr);
std::uint16_t getUint16(BinaryReader& arr);
std::int32_t getInt32(BinaryReader& arr);
std::uint32_t getUint32(BinaryReader& arr);
float getFloat32(BinaryReader& arr);
std::string getUTFString(BinaryReader& arr);
std::string readUTFString(BinaryReader& arr);

}  // namespace DicTool
