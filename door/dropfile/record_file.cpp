/*
 * Edits fixed-layout records held in memory as byte strings and moves them to and from disk. Bytes
 * from ReadFileRecord go through the Field and Put functions, which check the record's actual size
 * and never resize it. WriteFileRecord then stores them in place, or ReplaceFileStart does so by
 * replacing the whole file. Failed reads and writes here end in Fail, which throws; FileLength
 * answers 0 instead.
 */
#include "door/dropfile/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/outcome.h"
#include "platform/regular_file.h"
#include "platform/text.h"

namespace vyndar {

namespace {

int CodeOfErrno(int error) {
  switch (error) {
    case ENOENT: return ERR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERR_PERMISSION_DENIED;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERR_DISK_FULL;
    default: return ERR_DEVICE_IO;
  }
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int location) {
  // Saved first, since building the message may itself change errno.
  const int error = errno;
  throw RuntimeFailure(CodeOfErrno(error), location,
                       what + " " + path + ": " + std::strerror(error));
}

// The files a host reads back whole are a few hundred bytes.
constexpr std::size_t MAX_RECORD_FILE_BYTES = 1 << 20;

}  // namespace

std::string FieldBytes(const std::string& record, RecordField field) {
  // substr throws when the offset is past the end, so this test must come first; a length that
  // runs over is merely cut: 20 bytes at offset 250 of a 258-byte record give 8.
  if (field.offset >= record.size()) return {};
  return record.substr(field.offset, field.length);
}

std::string FieldText(const std::string& record, RecordField field) {
  std::string text = FieldBytes(record, field);
  // Must precede the stripping, so that NUL padding is trimmed like blanks.
  std::replace(text.begin(), text.end(), '\0', ' ');
  return StripBlanks(text);
}

int16_t FieldInt16(const std::string& record, RecordField field) {
  // Half a number is never returned: both bytes must be there, whatever field.length says.
  if (field.offset + 2 > record.size()) return 0;
  const auto low = static_cast<uint8_t>(record[field.offset]);
  const auto high = static_cast<uint8_t>(record[field.offset + 1]);
  // Bytes FE FF combine to 0xFFFE, which is -2.
  return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

uint8_t FieldByte(const std::string& record, RecordField field) {
  return field.offset < record.size() ? static_cast<uint8_t>(record[field.offset]) : 0;
}

void PutText(std::string& record, RecordField field, std::string_view text) {
  // Runs over the whole field, not just the text, so that no tail of a longer old value survives.
  for (std::size_t i = 0; i < field.length && field.offset + i < record.size(); ++i) {
    record[field.offset + i] = i < text.size() ? text[i] : ' ';
  }
}

void PutUint16(std::string& record, RecordField field, uint16_t value) {
  PutByte(record, ByteAt(field.offset), static_cast<uint8_t>(value & 0xFF));
  PutByte(record, ByteAt(field.offset + 1), static_cast<uint8_t>(value >> 8));
}

void PutInt16(std::string& record, RecordField field, int16_t value) {
  PutUint16(record, field, static_cast<uint16_t>(value));
}

void PutByte(std::string& record, RecordField field, uint8_t value) {
  if (field.offset < record.size()) record[field.offset] = static_cast<char>(value);
}

std::string ReadFileRecord(const std::string& path, uint64_t offset, std::size_t length,
                           int location) {
  const OpenFile file = OpenRegularFile(path, O_RDONLY, {}, location);
  std::string bytes(length, '\0');
  std::size_t got = 0;
  // pread may return less than asked or be interrupted by a signal, so it is repeated until the
  // length is reached or 0 marks the file's end.
  while (got < length) {
    const ssize_t n =
        ::pread(file.Fd(), bytes.data() + got, length - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("cannot read", path, location);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Drops the unread zero bytes, so the field functions see a short record as short.
  bytes.resize(got);
  return bytes;
}

void WriteFileRecord(const std::string& path, uint64_t offset, std::string_view bytes, int location,
                     bool create) {
  OpenFile file = OpenRegularFile(path, O_WRONLY | (create ? O_CREAT : 0), {}, location);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(file.Fd(), bytes.data() + done, bytes.size() - done,
                               static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("cannot write", path, location);
    done += static_cast<std::size_t>(n);
  }
  // A delayed write error may surface only at fsync or close, so both are checked before success
  // is reported.
  if (::fsync(file.Fd()) != 0) Fail("cannot write", path, location);
  if (!file.Close()) Fail("cannot write", path, location);
}

ReplacementNote ReplaceFileStart(const std::string& path, std::string_view record, int location) {
  std::string bytes = ReadRegularFile(path, MAX_RECORD_FILE_BYTES, {}, location).bytes;
  // With a 128-byte record and a 300-byte file, bytes 128 to 299 stay; a file shorter than the
  // record grows to its size.
  bytes.replace(0, std::min(record.size(), bytes.size()), record);
  return ReplaceFileAtomically(path, bytes, location);
}

uint64_t FileLength(const std::string& path) {
  struct stat status {};
  // Any stat failure gives 0, so the result doesn't tell a missing file from an empty one.
  if (::stat(path.c_str(), &status) != 0) return 0;
  return static_cast<uint64_t>(status.st_size);
}

}  // namespace vyndar
