#pragma once
// The game's debug lines: every screen writes them through this one helper, at debug priority
// under the tag "glimmerglow".

/// Writes one printf-style debug line under the game's tag.
void game_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
