#pragma once
// The one service behind every record the game keeps in its data directory: the save file, the
// store's inventory, and whatever joins them. Whole-file atomic writes (on the save thread in the
// running game, in the order they were made), a SHA-256 digest for tamper evidence, a damaged file
// kept aside before it is replaced, and a sealed, versioned format for the records that are ours
// alone (the save file's own layout is fixed and carries its digest its own way).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/json.h"

namespace airtime {

// What a load found.
enum class RecordLoad {
  Missing,     // no file: the caller starts a new record
  Read,        // the text was read over the caller's record
  Damaged,     // the file held no such record; it was kept aside (or, failing that, held)
  Unreadable,  // something is there that cannot be read (permissions, a directory, a FIFO, too
               // large); it was kept aside (or, failing that, held)
};

class RecordFile {
 public:
  // `fileName` is relative to the data directory; `label` starts the log lines ("Save", "Inventory").
  RecordFile(std::string fileName, std::string label);

  const std::string& FileName() const { return fileName_; }
  // Where a damaged file is kept: the name with ".corrupt" added, or "-2", "-3"... after it when
  // that name is taken (an older kept file is never replaced).
  std::string AsideName() const { return fileName_ + ".corrupt"; }
  std::string Path() const;

  // Reads the file and hands its text to `readOver`, which fills the caller's record or returns why
  // the text is not such a record (then the record must be left as it was). Waits for pending writes
  // first. A file that is damaged or cannot be read is moved aside under a free name and the fault
  // logged; when even that fails the file is held: this run never writes or deletes it, so the
  // only copy of a player's data is not lost (the game plays on from memory).
  RecordLoad Load(const std::function<std::optional<std::string>(const std::string& text)>& readOver) const;
  // Replaces the whole file atomically, or hands the text to the save thread when writes run in the
  // background. A failed write is logged; the file then still holds its previous content.
  void Write(std::string text) const;
  // The same write made before it returns (after pending ones): true when the file now holds `text`.
  bool WriteNow(const std::string& text) const;
  // Deletes the file if it exists (after pending writes).
  void Delete() const;
  bool Exists() const;
  // True while a file that could not be used nor moved aside is held (see Load).
  bool Held() const { return held_; }

  // SHA-256 of the UTF-8 bytes of `text` as 64 lowercase hexadecimal digits.
  static std::string Digest(std::string_view text);

  // Whether writes go to the save thread (the running game, so no frame waits for the disk) or
  // happen before Write returns (the default). Off where there are no threads.
  static void WriteInBackground(bool on);
  // Returns once every write made so far, to any record file, is on disk or its failure logged.
  static void WaitForPendingWrites();
  // After the pending writes: the paths of the record files whose last write failed or that are
  // held, so a run that ends with progress off the disk does not end as a success.
  static std::vector<std::string> Unsaved();

 private:
  void KeepAside(const std::string& fault) const;

  std::string fileName_;
  std::string label_;
  mutable bool held_ = false;  // set by Load on the main thread, read before writes are handed over
};

// The sealed format of the records that are ours alone: one JSON object, "FormatVersion" first,
// the record's members, then "Digest", the digest of the same text written with an empty "Digest".
// Equal records give identical bytes.
std::string SealRecord(int version, const Json& members);

// The members of a sealed text (an object without "FormatVersion" and "Digest"), or why it cannot
// be used: not JSON, not an object, no or a newer version than `newestVersion`, a digest that does
// not match (edited outside the game).
struct OpenedRecord {
  Json members;
  int version = 0;
  std::string fault;  // empty when the record can be used
  bool Ok() const { return fault.empty(); }
};
OpenedRecord OpenSealedRecord(std::string_view text, std::string_view sourceName, int newestVersion);

}  // namespace airtime
