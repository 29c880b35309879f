// The program's command line: the options that make a ServerConfig.
#pragma once

#include "server/game/ServerConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

/// The port the program listens on unless told otherwise.
inline constexpr unsigned short kDefaultServerPort = 7650;

struct ServerArguments {
    /// Nothing: the program ends at once with `exitCode` (after the usage text
    /// for --help, after `error` for an option it does not understand).
    std::optional<ServerConfig> config;
    int exitCode = 0;
    std::string error;
};

/// The usage text.
std::string serverUsage();
/// `--port P`, `--seed S`, `--decks N`, `--h17`, `--das`, `--no-surrender`,
/// `--bots N`, `--time-scale X`, `--corrupt-percent P`, `--starting-money N`, `--help`; without --seed the
/// seed is `randomSeed`.
ServerArguments parseServerArguments(const std::vector<std::string>& arguments, std::uint64_t randomSeed);

} // namespace server
