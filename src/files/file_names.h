// File names as the PC had them: matched without regard to case on every file system, with the
// wildcards "*" and "?". A name's directory part, if any, is used as given; only its last component
// is matched against the entries of that directory.
#pragma once

#include <string>
#include <vector>

namespace olvarine::files {

// True when any entry of the directory matches the name: a file of any kind, a hidden one or a
// directory. "*" matches any run of characters, "?" exactly one.
bool file_exists(const std::string& name);

// The name up to, not including, the first "." of its last component; the whole name when that
// has none. A "." in a folder of the path is part of the folder's name, not an extension: cutting
// there would name a file the user never typed ("../puz" would become ".ols" here).
std::string strip_extension(const std::string& name);

// The ordinary files (no directories, no hidden dot-files) matching the wildcard, as stored on disk
// (without the directory part), in the order the directory lists them.
std::vector<std::string> matching_file_names(const std::string& wildcard);

// The name as stored on disk when an entry matches it without regard to case (the exact name
// first, then the entry with most letters in the same case), else the name unchanged. Wildcard
// characters are taken literally here.
std::string resolve_name(const std::string& name);

// The name with its case resolved and, where it is a symbolic link, the file the link points to
// (relative links taken from the link's own directory, each step's case resolved the same way), so
// that what is written in its place lies beside the link's target and the link stays a link. A
// name that is no link comes back as resolve_name gives it; a loop of links, after 40 steps, as
// far as it got. A link is followed only where the kernel's protected-links rule would follow it:
// outside a folder that is both sticky and writable by everyone, or where its owner is this user
// (the effective one) or the folder's owner. At any other step of the chain it throws
// platform::RunTimeError (EACCES, "follow the link", the link's name), so that nothing is written
// in place of what another user's link points to.
std::string resolve_links(const std::string& name);

// The directory part of a name with its trailing "/", empty for the current directory; and the
// name without it.
std::string directory_of(const std::string& name);
std::string last_component(const std::string& name);

// True when an entry of exactly this name, found without regard to case, exists.
bool name_exists(const std::string& name);

// True when both names lead to one entry: the same last component in the same folder (the folder
// as the system finds it, however each name spells its way there). Links of the last component
// are not followed: resolve them first.
bool same_place(const std::string& first, const std::string& second);

// True when the name, taken as it is and through a link, is a folder.
bool is_folder(const std::string& name);

}  // namespace olvarine::files
