#pragma once

// Option records of reading, merging and copying records.

struct JsonLoadSettings {
    enum class CommentHandling { Ignore = 0, Load = 1 };
    enum class LineInfoHandling { Ignore = 0, Load = 1 };
    enum class DuplicatePropertyNameHandling { Replace = 0, Ignore = 1, Error = 2 };

    CommentHandling commentHandling = CommentHandling::Ignore;
    LineInfoHandling lineInfoHandling = LineInfoHandling::Load;
    DuplicatePropertyNameHandling duplicatePropertyNameHandling = DuplicatePropertyNameHandling::Replace;
};

// How DContainer::Merge combines arrays and nulls. Names are compared ordinally (the object
// record's Property lookup supports only that).
struct JsonMergeSettings {
    enum class MergeArrayHandling { Concat = 0, Union = 1, Replace = 2, Merge = 3 };
    enum class MergeNullValueHandling { Ignore = 0, Merge = 1 };

    MergeArrayHandling mergeArrayHandling = MergeArrayHandling::Concat;
    MergeNullValueHandling mergeNullValueHandling = MergeNullValueHandling::Ignore;
};

struct JsonCloneSettings {
    bool copyAnnotations = true;
};

// Indented text: two spaces per level, one member or element per line.
enum class Formatting { None = 0, Indented = 1 };
