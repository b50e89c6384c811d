#pragma once
// Reading XML documents (the publisher files of the cross promotion) on pugixml.
//
// The document keeps every node kind in order, comments and the XML declaration included, so
// "the document's last child" is whatever really comes last: a root element followed by a comment
// has the comment as its last child. Text is kept untrimmed; whitespace-only text between
// elements is dropped, but an element whose only content is whitespace keeps it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/text_position.h"

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

namespace airtime {

// Deeper element nesting than this is refused, so recursive walks stay within the stack.
inline constexpr int kMaxXmlDepth = 64;

enum class XmlNodeKind {
  None,         // an empty handle: a lookup that found nothing
  Element,      // <name>...</name>
  Text,         // character data, CDATA included
  Comment,      // <!-- ... -->
  Declaration,  // <?xml version="1.0"?>
  Other,        // processing instruction or doctype
};

// A view of one node; valid while its document lives. A default-constructed node is empty and
// every query on it returns an empty result.
class XmlNode {
 public:
  XmlNode() = default;
  bool Empty() const { return node_ == nullptr; }
  explicit operator bool() const { return node_ != nullptr; }

  XmlNodeKind Kind() const;
  // The element's name; empty for other kinds.
  std::string Name() const;
  // A text or comment node's own text; empty for elements.
  std::string Value() const;
  // All text inside the node, in document order, untrimmed (comments excluded).
  std::string Text() const;

  // Every child node in order, of every kind.
  std::vector<XmlNode> Children() const;
  XmlNode FirstChild() const;
  XmlNode LastChild() const;
  // The first child element with exactly this (case-sensitive) name, or an empty node.
  XmlNode Child(std::string_view name) const;
  // Child elements only, in order.
  std::vector<XmlNode> ChildElements() const;
  // An attribute's value, or empty when absent.
  std::string Attribute(std::string_view name) const;

 private:
  friend class XmlDocument;
  explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
  pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  // Parses UTF-8 text, replacing any earlier content. On failure returns false, leaves the
  // document empty and sets Error() to "<source>: line L, column C (byte O): <what>".
  bool Load(std::string_view text, std::string_view sourceName = "XML", int maxDepth = kMaxXmlDepth);
  const std::string& Error() const { return error_; }

  // The document's own child nodes in order (declaration, comments, the root element...).
  std::vector<XmlNode> Children() const;
  XmlNode LastChild() const;
  // The root element, or empty.
  XmlNode DocumentElement() const;

 private:
  std::unique_ptr<pugi::xml_document> doc_;
  std::string error_;
};

}  // namespace airtime
