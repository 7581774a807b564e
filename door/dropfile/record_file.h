#pragma once
// Fixed-layout binary records, as the PCBoard files hold them: numbers are
// little-endian, texts are fixed-length fields padded with blanks. A field
// that lies (partly) beyond a short record reads as empty or 0 and is not
// written, so no read or write goes past the record's end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"

namespace vyndar {

// A field of a record: where it begins and how many bytes it holds.
struct RecordField {
  std::size_t offset;
  std::size_t length;
};
constexpr RecordField Int16At(std::size_t offset) { return {offset, 2}; }
constexpr RecordField ByteAt(std::size_t offset) { return {offset, 1}; }

// The field's bytes as far as the record holds them.
std::string FieldBytes(const std::string& record, RecordField field);
// The field as text: every NUL becomes a blank, then leading and trailing
// blanks are removed.
std::string FieldText(const std::string& record, RecordField field);
// The field's first two bytes, or its first byte.
int16_t FieldInt16(const std::string& record, RecordField field);
uint8_t FieldByte(const std::string& record, RecordField field);

// Writes the text cut or padded with blanks to the field's length.
void PutText(std::string& record, RecordField field, std::string_view text);
void PutInt16(std::string& record, RecordField field, int16_t value);
void PutUint16(std::string& record, RecordField field, uint16_t value);
void PutByte(std::string& record, RecordField field, uint8_t value);

// Up to `length` bytes of the file from `offset` on (fewer when the file
// ends first). Throws RuntimeFailure with `location` when it cannot be read.
std::string ReadFileRecord(const std::string& path, uint64_t offset, std::size_t length,
                           int location);
// Writes the bytes at `offset` in place, leaving the rest of the file as it
// is; `create` makes a missing file. Throws RuntimeFailure with `location`
// (61 when the disk is full) when the write fails.
void WriteFileRecord(const std::string& path, uint64_t offset, std::string_view bytes, int location,
                     bool create = false);
// Replaces the file whole (ReplaceFileAtomically) with `record` in place of
// its first bytes and the rest as it was: for the small files that a host
// reads back whole (PCBOARD.SYS, USERS.SYS), never for a file that other
// nodes write at the same time (the user file, a caller log).
[[nodiscard]] ReplacementNote ReplaceFileStart(const std::string& path, std::string_view record,
                                               int location);
// The file's length in bytes; 0 when it does not exist.
uint64_t FileLength(const std::string& path);

}  // namespace vyndar
