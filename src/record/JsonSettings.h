#pragma once

// Option records of reading and copying records.

struct JsonLoadSettings {
    enum class CommentHandling { Ignore = 0, Load = 1 };
    enum class LineInfoHandling { Ignore = 0, Load = 1 };
    enum class DuplicatePropertyNameHandling { Replace = 0, Ignore = 1, Error = 2 };

    CommentHandling commentHandling = CommentHandling::Ignore;
    LineInfoHandling lineInfoHandling = LineInfoHandling::Load;
    DuplicatePropertyNameHandling duplicatePropertyNameHandling = DuplicatePropertyNameHandling::Replace;
};

struct JsonCloneSettings {
    bool copyAnnotations = true;
};

// Indented text: two spaces per level, one member or element per line.
enum class Formatting { None = 0, Indented = 1 };
