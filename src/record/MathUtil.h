#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Debuger.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/render/BoneWeight.h"
#include "record/AnyValue.h"
#include "record/DataRef.h"

class PropertyBase;

namespace engine {
class Transform;
}

// Script-style value tests, parsers, conversions, comparers and numeric helpers. Nothing here
// throws: failures log and give the caller's default.
//
// Sources by role: MathUtilParse.cpp (tests, parsers, object converters), MathUtilSort.cpp
// (comparers), MathUtilNumeric.cpp (rounding, conversions, arithmetic, random draws),
// MathUtilScript.cpp (script-style text and list operations), MathUtilGeometry.cpp (angles,
// distances, projectiles, rectangles, quaternions, second counts), MathUtilMatrix.cpp (matrices,
// transforms, skinning).
// Script names that are C++ keywords get a capital: `or` is Or.
//
// Overloads: a text is a NullableText, a boxed object an AnyValue (boxed explicitly), a record a
// DataRef; so parseInt("7") reads a text and parseInt(AnyValue(7.5)) converts an object.
// Real-to-integer conversions with no standard rule truncate toward zero and saturate (NaN gives 0,
// +infinity the largest value); the standard conversion rounds half to even and fails out of range.
class MathUtil {
public:
    // Enables the ParseValue messages (engine warnings).
    static inline bool enbaleLog = true;

    static constexpr float MILL_TO_SCEOND = 0.001f;
    static constexpr std::int64_t SECOND_TO_MILL = 1000;
    static constexpr std::int32_t SECOND_TO_MILL_INT = 1000;
    static constexpr float SECOND_FACTOR = 1000.0f;
    static constexpr std::int32_t ONE_MINUTE = 60;
    static constexpr std::int32_t ONE_HOUR = 3600;
    static constexpr std::int32_t ONE_DAY = 86400;
    static constexpr std::int32_t MILL_SCEOND_MINUTE = 60000;
    static constexpr float SQRT2 = 1.4142135f;
    static constexpr double PI = 3.141592653589793;

    // A comparer of two items: -1 first before second, 1 after, 0 equal.
    using RecordComparer = std::function<double(const DataRef&, const DataRef&)>;
    using PropertyComparer = std::function<double(const PropertyBase&, const PropertyBase&)>;

    MathUtil() = delete;

    // --- Tests on record values ---
    static bool IsNull(const DataRef& data);
    static bool IsNotNull(const DataRef& data);
    static bool IsNullObject(const DataRef& data) { return !data; }
    static bool IsNotNullObject(const DataRef& data) { return static_cast<bool>(data); }
    static bool IsArray(const DataRef& data);
    static bool IsObject(const DataRef& data);
    static bool IsFloat(const DataRef& data);
    static bool IsString(const DataRef& data);
    static bool IsNum(const DataBase* data);
    static bool IsNum(const DataRef& data) { return IsNum(data.get()); }
    static bool IsBool(const DataRef& data);
    static bool IsValidData(const DataRef& data);
    static double ValidValue(const DataRef& data);
    static float ValidNumValue(const DataRef& data);
    static std::string ValidStringValue(const DataRef& data);
    static bool IsSame(const DataRef& data, float value);
    static float GetSameValue(const DataBase* data, float defaultValue);
    static std::int32_t GetSameIntValue(const DataBase* data, std::int32_t defaultValue);
    static bool IsSame(const std::vector<float>* a, const std::vector<float>* b);

    // --- Tests on plain objects and texts ---
    static bool IsString(const AnyValue& src);
    static bool objectIsNum(const AnyValue& data);
    static bool IsNumber(const AnyValue& src);
    static bool IsBool(const AnyValue& src);
    static bool objectIsBoolTrue(const AnyValue& data);
    // Reads as a single-precision real; false for no text or "".
    static bool IsNumber(const NullableText& src);
    // Exactly "true" or "false".
    static bool IsBool(const NullableText& src);
    static bool isInt(const NullableText& value);

    // --- Access to property objects (a boxed record is the property object here). None: "Invalid
    // obj" and none; another kind of value: "Invalid obj type:{0}" ("Invalid matchValue:{0}" for
    // the index form) with its type name and none.
    static AnyValue GetValueOnObj(const AnyValue& obj, std::string_view key);
    static AnyValue GetValueOnObj(const AnyValue& matchValue, std::int32_t index);
    static bool hasKeyOnObj(const AnyValue& obj, std::string_view key);
    // A plain list: its element at index; an index outside the list logs "Invalid index:{0}" and
    // gives none.
    template <class T>
    static AnyValue GetValueOnObj(const std::vector<T>& list, std::int32_t index)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
            Debuger::LogErrorFormat("Invalid index:{0}", index);
            return AnyValue();
        }
        return AnyValue(list[static_cast<std::size_t>(index)]);
    }
    // A record: its clear (removeExtra, removeCache, onClear); anything else: nothing.
    static void clear(const AnyValue& matchValue);
    // A plain list: emptied.
    template <class T>
    static void clear(std::vector<T>& list)
    {
        list.clear();
    }

    // --- Text parsers ---
    static std::int32_t parseInt(const NullableText& value, std::int32_t defaultValue = 0, bool showLog = true);
    // The record's StringValue; an absent record gives 0.
    static std::int32_t parseInt(const DataRef& value);
    static std::int32_t parseInt(char value);
    static std::int32_t parseInt(std::int32_t value) { return value; }
    static std::int32_t parseInt(float value);
    static std::int64_t parseLong(const NullableText& value);
    static float parseFloat(const NullableText& value);
    static double parseDouble(const NullableText& singleObj, bool showLog = false, double defaultValue = 0.0);
    static bool parseBool(const NullableText& value);
    static std::int32_t ParseInt(const NullableText& s);
    static std::int32_t Parse(const NullableText& str, std::int32_t defaultValue = 0);
    // T is std::int32_t, std::int64_t, float or double.
    template <class T>
    static T ParseValue(const NullableText& s, T defaultValue = T{});
    template <class T>
    static bool ParseValue(const NullableText& s, T& result, T defaultValue = T{});

    // --- Look-ups in untyped dictionaries. Keys match by their text form. A missing key or
    // dictionary: "IDictionary Falied find paramValue:{0}"; a value that does not read:
    // "IDictionary Falied find paramValue:{0},{1}"; both give defaultValue (engine log, while
    // enbaleLog). A present key with no value gives defaultValue silently.
    using UntypedDictionary = std::map<std::string, AnyValue, std::less<>>;  // the same type as ParseUtil's
    // "1"/"true" give true and "0"/"false" false (trimmed, any case); other texts the default.
    static bool GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, bool defaultValue);
    static std::string GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, std::string defaultValue);
    static std::string GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, const char* defaultValue)
    {
        return GetDicValue(key, url_params, std::string(defaultValue != nullptr ? defaultValue : ""));
    }
    static double GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, double defaultValue);
    static std::int64_t GetDicValue(const AnyValue& key, const UntypedDictionary* url_params,
                                    std::int64_t defaultValue);

    // --- Object converters: none gives defaultValue ("singleObj is null" when showLog); a failed
    // standard conversion logs "can't cast:{0} to int exp:{1}" (long, float, ...) and gives it too.
    static std::int32_t parseInt(const AnyValue& singleObj, bool showLog = false, std::int32_t defaultValue = 0);
    static std::int64_t parseLong(const AnyValue& singleObj, bool showLog = false, std::int64_t defaultValue = 0);
    // Any record gives its FloatValue / DoubleValue.
    static float parseFloat(const AnyValue& singleObj, bool showLog = false, float defaultValue = 0.0f);
    static double parseDouble(const AnyValue& singleObj, bool showLog = false, double defaultValue = 0.0);
    static bool parseBool(const AnyValue& singleObj, bool showLog = false, bool defaultValue = false);
    static NullableText parseString(const AnyValue& singleObj, bool showLog = false, NullableText defaultValue = "");
    // A boxed 32-bit integer gives its value; anything else the default.
    static std::int32_t Parse(const AnyValue& str, std::int32_t defaultValue = 0);
    static std::int32_t ParseIntByObj(const AnyValue& s, std::int32_t defaultValue);

    // The standard conversion of a boxed value, for callers that report failures themselves:
    // false with the failure's text in error.
    static bool ConvertInteger(const AnyValue& value, std::int64_t low, std::int64_t high, std::string_view target,
                               std::int64_t& out, std::string& error);
    static bool ConvertReal(const AnyValue& value, double& out, std::string& error);
    static bool ConvertBool(const AnyValue& value, bool& out, std::string& error);
    // Default texts of numbers ("2.5", "1E+15").
    static std::string DefaultText(float value);
    static std::string DefaultText(double value);

    // --- Comparers (MathUtilSort.cpp). Texts order by ICU root collation, equality is ordinal.
    static double sortSmallFirst(double a, double b);
    static double sortBigFirst(double a, double b);
    static double sortSmallFirst(std::string_view a, std::string_view b);
    static double sortBigFirst(std::string_view a, std::string_view b);
    static double sortSmallFirst(const AnyValue& a, const AnyValue& b);
    static double sortBigFirst(const AnyValue& a, const AnyValue& b);
    static double sortSmallFirst(const DataRef& a, const DataRef& b);
    static double sortBigFirst(const DataRef& a, const DataRef& b);
    static RecordComparer sortByKey(std::string key, bool bigFirst = false);
    static PropertyComparer sortByKey1(std::string key, bool bigFirst = false);

    // --- Tolerant floor and ceiling (MathUtilNumeric.cpp) ---
    static float floor(float f);
    static std::int32_t floorToInt(float f);
    static double floor(double f);
    static float ceil(float value);
    static std::int32_t ceilToInt(float value);
    static double ceil(double value);

    // --- Rounding ---
    static std::int32_t round(float value);
    static float Round(float value);
    static double Round(double value);
    static std::int32_t RoundToInt(float value);
    static std::int32_t RoundToInt(double value);
    static float RoundToMultipleOf(float value, float roundingValue);
    static float GetClosestPowerOfTen(float positiveNumber);
    static std::int32_t GetNumberOfDecimalsForMinimumDifference(float minDifference);
    static float DiscardLeastSignificantDecimal(float v);
    static float RoundBasedOnMinimumDifference(float valueToRound, float minDifference);

    // --- Integer conversions and checks ---
    static std::int32_t toInt(float value, std::int32_t wei = 0);
    static std::int32_t modf(float value);
    static std::int32_t fmod(float value, float value1);
    static std::int32_t fmod(double value, double value1);
    static std::int32_t quyu(std::int32_t value, std::int32_t value1);
    static std::int32_t qumo(std::int32_t value, std::int32_t value1);
    // Converted; "parse:{0} to Int failed" when the result differs and showLog.
    static std::int32_t ParseInt(float value, bool showLog = true);
    static std::int32_t ParseInt(double value, bool showLog = true);
    static std::int64_t ParseLong(float value, bool& result);
    // The low 32 bits; result false and "parse:{0} to long failed" outside -2147483647..2147483646.
    static std::int32_t ParseInt(std::int64_t value, bool& result);
    static std::int32_t ParseIntByLong(std::int64_t value);
    static bool isInt(float value);

    // --- Fixed-point and time units. Beyond the range they saturate and log
    // "Overflow:{0} to int" / "Overflow:{0} to long".
    static std::int32_t RoundedUpToInt(float value);
    static std::int64_t RoundedUpToLong(float f);
    static std::int32_t FloatToInt(float value) { return RoundedUpToInt(value); }
    static std::int32_t FloatToInt4(float value) { return RoundedUpToInt(value * 10000.0f); }
    static std::int64_t FloatToInt3(float value) { return RoundedUpToLong(value * 1000.0f); }
    static std::int64_t FloatToInt6(float value) { return RoundedUpToLong(value * 1000000.0f); }
    static std::int64_t FloatToInt9(float value) { return RoundedUpToLong(value * 1000000000.0f); }
    static float Int3ToFlat(std::int64_t value) { return static_cast<float>(value) * 0.001f; }
    static float Int6ToFlat(std::int64_t value) { return static_cast<float>(value) * 0.000001f; }
    static float Int9ToFlat(std::int64_t value) { return static_cast<float>(value) * 0.000000001f; }
    static std::int32_t Int3ToInt(std::int32_t value) { return RoundedUpToInt(static_cast<float>(value) * 0.001f); }
    static std::int32_t Int4ToInt(std::int32_t value) { return RoundedUpToInt(static_cast<float>(value) * 0.0001f); }
    static std::int32_t Long4ToInt(std::int64_t value) { return RoundedUpToInt(static_cast<float>(value) * 0.0001f); }
    static std::int32_t Long8ToInt4(std::int64_t value) { return RoundedUpToInt(static_cast<float>(value) * 0.0001f); }
    static std::int32_t Long7ToInt(std::int64_t value)
    {
        return RoundedUpToInt(static_cast<float>(value) * 0.0000001f);
    }
    static std::int32_t Long8ToInt(std::int64_t value)
    {
        return RoundedUpToInt(static_cast<float>(value) * 0.00000001f);
    }
    static std::int64_t Long8ToLong(std::int64_t value)
    {
        return RoundedUpToLong(static_cast<float>(value) * 0.00000001f);
    }
    static std::int64_t Int9ToInt6(std::int64_t value) { return RoundedUpToLong(static_cast<float>(value) * 0.001f); }
    // The standard conversion of value x 1000; saturating with a log past the long range.
    static std::int64_t SecondToMil(float value);
    static float MilToSecond(std::int32_t value) { return static_cast<float>(value) * 0.001f; }
    static float MilToSecond(std::int64_t value) { return static_cast<float>(value) * 0.001f; }
    static std::int32_t MilToSecondInt(std::int64_t value) { return FloatToInt(static_cast<float>(value) * 0.001f); }
    static float MillsceondToSceond(float millsceond) { return millsceond * 0.001f; }

    // --- Small arithmetic: on equality or an unordered pair, the second argument ---
    static std::int32_t max(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
    static std::int64_t max(std::int64_t a, std::int64_t b) { return a > b ? a : b; }
    static float max(float a, float b) { return a > b ? a : b; }
    static double max(double a, double b) { return a > b ? a : b; }
    static std::int32_t min(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
    static float min(float a, float b) { return a < b ? a : b; }
    static double min(double a, double b) { return a < b ? a : b; }
    // The smallest int stays itself.
    static std::int32_t abs(std::int32_t value);
    static float abs(float value);
    static double abs(double value);
    static float AbsFloat(float value) { return abs(value); }
    static std::int32_t Or(std::int32_t a, std::int32_t b) { return a != 0 ? a : b; }
    static std::int64_t Or(std::int64_t a, std::int64_t b) { return a != 0 ? a : b; }
    static float Or(float a, float b) { return a == 0.0f ? b : a; }
    static bool Or(bool a, bool b) { return a || b; }
    static NullableText Or(const NullableText& a, const NullableText& b) { return a && !a->empty() ? a : b; }
    static bool IsPowerOf2(std::int32_t num) { return num > 0 && (num & (num - 1)) == 0; }
    static float Fmod(float value, float mod);
    // Also true when d1 == d2 (0 == 0 included).
    static bool ApproxEquals(double d1, double d2);
    static std::optional<std::int32_t> Min(std::optional<std::int32_t> val1, std::optional<std::int32_t> val2);
    static std::optional<std::int32_t> Max(std::optional<std::int32_t> val1, std::optional<std::int32_t> val2);
    static std::optional<double> Min(std::optional<double> val1, std::optional<double> val2);
    static std::optional<double> Max(std::optional<double> val1, std::optional<double> val2);
    static std::int32_t HexToInt(char h);
    static char IntToHex(std::int32_t n);

    // --- Random draws from the engine's generator ---
    static std::int32_t random(std::int32_t min, std::int32_t max);
    static std::int32_t random(std::int32_t value);
    static float random();
    static float random(float min, float max);
    static bool Prob_Pec(float value);
    static std::int32_t Prob_Abs(const std::vector<float>& list);
    static std::int32_t Prob_Rel(const std::vector<float>& list);

    // --- Elementary functions, single precision ---
    static float atan(float d);
    static float atan2(float y, float x);
    static float acos(float a);
    static float asin(float a);
    static float asin(double a);
    static float sin(float a);
    static float sqrt(float a);
    static double sqrt(double a);
    static float pow(float f, float p);
    static float pow(double f, double p);
    static double log10(double value);
    static float toAngle(double radian);
    static float divide(float a, float b) { return a / b; }
    static float lerp(float t, float e, float i) { return e * i + (1.0f - i) * t; }
    static float Lerp(float v1_, float v2_, float n_, float c_) { return (v2_ - v1_) * c_ / n_ + v1_; }
    static void Step(float t1_, float t2_, float t_, float& f1_, float& f2_);
    static engine::Vector2 divide(engine::Vector2 a, float b) { return {a.x / b, a.y / b}; }
    static engine::Vector3 divide(engine::Vector3 a, float b) { return {a.x / b, a.y / b, a.z / b}; }
    // b when a lies within 0.00001 of the zero vector.
    static engine::Vector3 Or(engine::Vector3 a, engine::Vector3 b)
    {
        return a.sqrMagnitude() < 9.9999994e-11f ? b : a;
    }

    // --- Script-style text and list operations (MathUtilScript.cpp). Lengths and positions
    // count UTF-16 units.
    static std::string join(const std::vector<std::string>& arr, std::string_view sign);
    static std::int32_t len(const NullableText& sr);
    // Positions outside the text are clamped, with "Invalid sub:{0},{1} len:{2}".
    static std::string sub(const NullableText& sr, std::int32_t startIndex, std::int32_t endIndex);
    static bool find(std::string_view src, std::string_view s) { return src.find(s) != std::string_view::npos; }
    static std::string gsub(std::string_view, std::string_view, std::string_view) { return std::string(); }
    static std::uint8_t byte_lua(std::string_view src, std::int32_t index = 0);
    static std::uint8_t ascii(std::string_view src);
    // None: "null target" and "".
    static std::string tostring(const AnyValue& obj);
    static std::string ForceToString(const AnyValue& value) { return value.ToString(); }
    static std::int32_t ForceToInt(const NullableText&) { return 0; }
    // The default text with ".0" added when it has no ".".
    static std::string FormatFloat(float value);
    // Cut at every separator character, empty parts kept.
    static std::vector<std::string> Split(std::string_view src, const std::vector<char>& separator);
    // None: "null value" and an empty list.
    static std::vector<AnyValue> unpack(const std::vector<std::string>* list);
    static std::vector<AnyValue> unpack(const std::vector<AnyValue>* list);
    static bool table_equal(const std::vector<AnyValue>& a, const std::vector<AnyValue>& b);
    // A boxed value: b when a is none.
    static AnyValue Or(const AnyValue& a, const AnyValue& b) { return a.IsNone() ? b : a; }
    // b when a equals the type's empty value.
    template <class T>
    static T Or(const T& a, const T& b)
    {
        return a == T{} ? b : a;
    }
    template <class T>
    static std::vector<T> CopyTable(const std::vector<T>& src)
    {
        return src;
    }
    template <class T, class Predicate>
    static std::int32_t array_find(const std::vector<T>& list, Predicate match)
    {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (match(list[i])) return static_cast<std::int32_t>(i);
        }
        return -1;
    }
    // src changed in place and returned; "src is null" / "newList is null" for a missing list.
    template <class T>
    static std::vector<T>* array_merge(std::vector<T>* src, const std::vector<T>* newList,
                                       bool isCheckDuplicate = false);
    // The first item not equal to defaultValue; defaultValue when there is none.
    template <class T>
    static T next(const std::vector<T>* list, T defaultValue = T{})
    {
        if (list == nullptr) return defaultValue;
        for (const T& item : *list) {
            if (!(item == defaultValue)) return item;
        }
        return defaultValue;
    }

    // --- Angles (degrees) and facing sectors (MathUtilGeometry.cpp) ---
    static float V2_Angle180u(engine::Vector2 v1_, engine::Vector2 v2_);
    static float V2_Angle180s(engine::Vector2 v1_, engine::Vector2 v2_);
    static float V2_Angle360(engine::Vector2 v1_, engine::Vector2 v2_);
    static std::int32_t V2_Face360To(engine::Vector2 v1_, engine::Vector2 v2_, std::int32_t n_);
    static std::int32_t V2_Face360To(engine::Vector2 v_, std::int32_t n_);
    static std::int32_t V2_Face360To(float d_, std::int32_t n_);
    static std::int32_t V2_Face180To(engine::Vector2 v1_, engine::Vector2 v2_, std::int32_t part_);
    static float SignedAngle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 forward);
    static float GetAngle(engine::Vector3 a, engine::Vector3 b);
    static double getRotation(float t, float e, float i, float s);

    // --- Distances: the line forms in the x-y plane ---
    static float LineDistance(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b);
    static float SqrtLineDistance(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b);
    static float SegmentDistance(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b);
    static float SegmentSqrtDistance(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b);

    // --- Interpolation, projectiles, rectangles ---
    static engine::Vector3 lerpVector3(engine::Vector3 t1, engine::Vector3 e, float i, engine::Vector3 /*s*/)
    {
        return {t1.x + (e.x - t1.x) * i, t1.y + (e.y - t1.y) * i, t1.z + (e.z - t1.z) * i};
    }
    static engine::Vector4 lerpVector4(engine::Vector4 t1, engine::Vector4 e, float i, engine::Vector4 /*s*/);
    static engine::Vector3 scaleVector3(engine::Vector3 f, float b, engine::Vector3 /*e*/)
    {
        return {f.x * b, f.y * b, f.z * b};
    }
    static void subtractVector3(engine::Vector3, engine::Vector3, engine::Vector3) {}
    // Four floats x, y, z, w at each position; a position without them logs "Invalid quaternion
    // index" and leaves a unchanged.
    static std::vector<float>& slerpQuaternionArray(const std::vector<float>& t1, std::int32_t e1,
                                                    const std::vector<float>& i1, std::int32_t s, float fraction,
                                                    std::vector<float>& a, std::int32_t r);
    static void ProjArg(engine::Vector3 s_, engine::Vector3 t_, float hit_, float tim_, float& ig_,
                        engine::Vector3& iv_);
    static void ProjPos(engine::Vector3 p_, engine::Vector3 v_, float g_, float t_, engine::Vector3& pos_,
                        engine::Vector3& dir_);
    // --- Matrices and transforms (MathUtilMatrix.cpp) ---
    // The lengths of the first three rows of the upper 3x3 part (the scale of an unrotated or
    // uniformly scaled matrix).
    static engine::Vector3 GetScale(const engine::Matrix4x4& m);
    // Needs 1 + m00 + m11 + m22 > 0; otherwise "Invalid rotation matrix:{0}" and the identity.
    static engine::Quaternion GetRotation(const engine::Matrix4x4& matrix);
    static engine::Vector3 GetPosition(const engine::Matrix4x4& matrix) { return {matrix.m03, matrix.m13, matrix.m23}; }
    // Local scale, world rotation and world position from the matrix. A null transform or a matrix
    // without a rotation logs and changes nothing.
    static void WorldFromMatrix4x4(engine::Transform* transform, const engine::Matrix4x4& matrix);
    // The same into local scale, rotation and position.
    static void LocalFromMatrix4x4(engine::Transform* transform, const engine::Matrix4x4& matrix);
    // Local to world space; a null transform: "null transform" and the zero vector.
    static engine::Vector3 TransformPoint(const engine::Transform* transform, engine::Vector3 position);
    // The bind-space position of a skinned vertex, mapped by localToWorld. A bone index outside
    // either list, a null bone or a singular blended matrix logs and gives the zero vector.
    static engine::Vector3 Unskin(engine::Vector3 skinedPosition, const engine::Matrix4x4& localToWorld,
                                  const engine::BoneWeight& boneWeight, const std::vector<engine::Matrix4x4>& bindposes,
                                  const std::vector<engine::Transform*>& bones);

    static engine::Rect ClampRect(engine::Rect rect, engine::Rect frame);
    static engine::Rect OrderMinMax(engine::Rect rect);

    // --- Second counts ---
    static double Timer();
    static double TimerGen(double sec_, bool forb_) { return forb_ ? sec_ - Timer() : Timer() + sec_; }
    static double TimerNow(double sec_, bool forb_);
    // "1d1h1m1s"; zero parts left out, "0s" for nothing.
    static std::string TimeFormat(double sec_);
};

template <class T>
std::vector<T>* MathUtil::array_merge(std::vector<T>* src, const std::vector<T>* newList, bool isCheckDuplicate)
{
    if (src == nullptr) {
        Debuger::LogError("src is null");
        return nullptr;
    }
    if (newList == nullptr) {
        Debuger::LogError("newList is null");
        return src;
    }
    // Copied first: newList may be src itself.
    const std::vector<T> items = *newList;
    for (const T& item : items) {
        if (!isCheckDuplicate || std::find(src->begin(), src->end(), item) == src->end()) src->push_back(item);
    }
    return src;
}

extern template std::int32_t MathUtil::ParseValue<std::int32_t>(const NullableText&, std::int32_t);
extern template std::int64_t MathUtil::ParseValue<std::int64_t>(const NullableText&, std::int64_t);
extern template float MathUtil::ParseValue<float>(const NullableText&, float);
extern template double MathUtil::ParseValue<double>(const NullableText&, double);
extern template bool MathUtil::ParseValue<std::int32_t>(const NullableText&, std::int32_t&, std::int32_t);
extern template bool MathUtil::ParseValue<std::int64_t>(const NullableText&, std::int64_t&, std::int64_t);
extern template bool MathUtil::ParseValue<float>(const NullableText&, float&, float);
extern template bool MathUtil::ParseValue<double>(const NullableText&, double&, double);
