/*
 * Decides whether one downloaded release file may be used. The file is hashed, its minisign
 * signature is read and parsed, and the signature is verified against the key. Last, the trusted
 * comment is compared with the one built for this version and file name. The checks stop at the
 * first failure, each with its own FileCheck, which describe turns into the Polish reason shown to
 * the user.
 */
#include "updater/release_check.h"

#include "platform/file_system.h"
#include "updater/signature_check.h"

namespace obleg::updater {

std::string releaseComment(std::string_view version, std::string_view fileName) {
  // Version "0.25" and file "oblegstat" give "version:0.25 file:oblegstat"; the text must match
  // the signed comment byte for byte.
  return "version:" + std::string(version) + " file:" + std::string(fileName);
}

FileCheck checkReleaseFile(const std::filesystem::path& file,
                           const std::filesystem::path& signatureFile, const MinisignPublicKey& key,
                           std::string_view version, std::string_view fileName) {
  // A path that is no regular file, or one that cannot be read for hashing, counts as not
  // downloaded.
  if (!platform::isRegularFile(file)) return FileCheck::missingFile;
  const std::optional<FileHash> hash = hashFile(file);
  if (!hash) return FileCheck::missingFile;
  const std::optional<std::string> signatureText = platform::readWholeFile(signatureFile);
  if (!signatureText) return FileCheck::missingSignature;
  const std::optional<MinisignSignature> signature = parseSignature(*signatureText);
  if (!signature) return FileCheck::malformedSignature;
  switch (verifySignature(*hash, *signature, key)) {
    case SignatureVerdict::valid:
      break;
    case SignatureVerdict::otherKey:
      return FileCheck::otherKey;
    case SignatureVerdict::unsupportedAlgorithm:
      return FileCheck::unsupportedAlgorithm;
    case SignatureVerdict::badSignature:
      return FileCheck::badSignature;
    case SignatureVerdict::badTrustedComment:
      return FileCheck::badTrustedComment;
  }
  // Compared only after a valid verdict, because only then does the global signature bind this
  // comment text to the key.
  if (signature->trustedComment != releaseComment(version, fileName)) {
    return FileCheck::otherRelease;
  }
  return FileCheck::verified;
}

std::string describe(FileCheck check) {
  switch (check) {
    case FileCheck::verified:
      return "podpis poprawny";
    case FileCheck::missingFile:
      return "nie został pobrany";
    case FileCheck::missingSignature:
      return "nie ma podpisu";
    case FileCheck::malformedSignature:
      return "ma uszkodzony podpis";
    case FileCheck::otherKey:
      return "jest podpisany innym kluczem";
    case FileCheck::unsupportedAlgorithm:
      return "ma podpis w nieobsługiwanym formacie";
    case FileCheck::badSignature:
      return "nie zgadza się z podpisem";
    case FileCheck::badTrustedComment:
      return "ma zmieniony zaufany komentarz";
    case FileCheck::otherRelease:
      return "jest podpisany dla innej wersji lub innego pliku";
  }
  // Reached only for a value that no case names; the reason is then empty.
  return {};
}

}  // namespace obleg::updater
