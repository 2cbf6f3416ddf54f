#pragma once

// Declarations of the named-property accessor family, expanded inside DataBase from
// RecordMembers.def. For a member named M (its identifier I, see the table's header):
//
//   get_I() const   one call of the kind's by-name read with the key "M" (and the kind's default:
//                   0, 0.0f, no text, false, 0.0; Record and Long pass none)
//   set_I(value)    one call of the kind's by-name write with the key "M"
//
// Kind     value type      read                    write
// Record   DataRef         GetDataBase(M)          SetDataBase(M, v)
// Int      std::int32_t    GetInt(M, 0)            SetInt(M, v)
// Float    float           GetFloat(M, 0.0f)       SetFloat(M, v)
// String   NullableText    GetString(M, none)      SetString(M, v)
// Bool     bool            GetBool(M, false)       SetBool(M, v)
// Double   double          GetDouble(M, 0.0)       SetDouble(M, v)
// Long     std::int64_t    GetLong(M)              SetLong(M, v)
//
// So `uid` is get_uid() / set_uid(v), `friend` get_friend(), `_id` get_id_(). The accessors are not
// virtual: what a read or write does is the record class's by-name operation. The twenty display
// properties (alpha, x, width, ...) are also the virtual overrides of Caller's, spelled alpha() and
// alpha(v). The definitions are one translation unit per kind (RecordMembers<Kind>.cpp).

#define RECORD_MEMBER_DECLARE_Record(ident) \
    DataRef get_##ident() const;            \
    void set_##ident(const DataRef& value);
#define RECORD_MEMBER_DECLARE_Int(ident) \
    std::int32_t get_##ident() const;    \
    void set_##ident(std::int32_t value);
#define RECORD_MEMBER_DECLARE_Float(ident) \
    float get_##ident() const;             \
    void set_##ident(float value);
#define RECORD_MEMBER_DECLARE_String(ident) \
    NullableText get_##ident() const;       \
    void set_##ident(NullableText value);
#define RECORD_MEMBER_DECLARE_Bool(ident) \
    bool get_##ident() const;             \
    void set_##ident(bool value);
#define RECORD_MEMBER_DECLARE_Double(ident) \
    double get_##ident() const;             \
    void set_##ident(double value);
#define RECORD_MEMBER_DECLARE_Long(ident) \
    std::int64_t get_##ident() const;     \
    void set_##ident(std::int64_t value);
