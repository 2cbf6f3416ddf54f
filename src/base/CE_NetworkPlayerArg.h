#pragma once

// The argument of the network player events; it carries nothing and nothing creates one.
class CE_NetworkPlayerArg {};
