#pragma once

namespace kino::swfimport {

// What a file is read for. Import keeps what the project embeds (SWF 4 actions cut to
// the forms the model writes, sounds, labels and edit texts left out). Play keeps, in
// addition, what a player needs of the same file: every action as the file has it and
// where its record lay, labels, sounds, edit texts and the values Import narrows. Both
// accept and refuse the same files.
enum class ReadPurpose { Import, Play };

}  // namespace kino::swfimport
