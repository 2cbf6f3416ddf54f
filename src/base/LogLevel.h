#pragma once

// The three levels of the program's log, shared by the logging facade and the engine's log.
enum class LogLevel { Info, Warning, Error };
