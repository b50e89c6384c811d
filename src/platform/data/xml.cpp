/*
 * Parses XML with pugixml into an owned tree and hands out XmlNode views, which are raw node
 * pointers wrapped again on each query. Load parses, then rejects a second root element, then
 * checks the nesting depth; a failure at any stage fills error_ and resets the tree. Loading again
 * destroys the earlier tree, so views taken before it must not be used afterwards. Both tree walks
 * climb through parent links instead of recursing, so deep input cannot exhaust the stack.
 */
#include "platform/data/xml.h"

#include <pugixml.hpp>

namespace airtime {
namespace {

// Comments and the declaration are kept so the document's children are what the file holds;
// whitespace-only text is kept only where it is an element's whole content.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration | pugi::parse_pi |
                                 pugi::parse_doctype | pugi::parse_ws_pcdata_single;

// A null pointer gives pugixml's empty node, whose queries return empty results, so callers need
// no null check of their own.
pugi::xml_node Wrap(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

// Deepest element nesting, walked without recursion.
int MaxDepth(pugi::xml_node root) {
  int deepest = 0;
  int depth = 0;
  pugi::xml_node node = root.first_child();
  while (node) {
    // The root's children sit at depth 0 but count as level 1: for <a><b/></a>, a sets deepest to
    // 1 and b, at depth 1, sets it to 2. Comments and text never raise it.
    if (node.type() == pugi::node_element && depth + 1 > deepest) deepest = depth + 1;
    if (node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    // Climbs until a node has a sibling left to visit; depth drops once per parent step to match
    // the descent.
    while (node && !node.next_sibling() && node != root) {
      node = node.parent();
      --depth;
    }
    if (!node || node == root) break;
    node = node.next_sibling();
  }
  return deepest;
}

}  // namespace

XmlNodeKind XmlNode::Kind() const {
  switch (Wrap(node_).type()) {
    case pugi::node_null:
      return XmlNodeKind::None;
    case pugi::node_element:
      return XmlNodeKind::Element;
    case pugi::node_pcdata:
    case pugi::node_cdata:
      return XmlNodeKind::Text;
    case pugi::node_comment:
      return XmlNodeKind::Comment;
    case pugi::node_declaration:
      return XmlNodeKind::Declaration;
    default:
      return XmlNodeKind::Other;
  }
}

// Declarations and processing instructions also carry a name in pugixml, so the kind is checked
// first.
std::string XmlNode::Name() const {
  return Kind() == XmlNodeKind::Element ? std::string(Wrap(node_).name()) : std::string();
}

std::string XmlNode::Value() const {
  XmlNodeKind kind = Kind();
  return kind == XmlNodeKind::Text || kind == XmlNodeKind::Comment ? std::string(Wrap(node_).value()) : std::string();
}

std::string XmlNode::Text() const {
  pugi::xml_node self = Wrap(node_);
  if (!self) return {};
  if (self.type() == pugi::node_pcdata || self.type() == pugi::node_cdata) return self.value();
  std::string text;
  // Document-order walk of the descendants, without recursion.
  pugi::xml_node node = self.first_child();
  // For <p>a<b>b</b>c</p> the walk appends a, b and c, giving "abc".
  while (node) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != self && !node.next_sibling()) node = node.parent();
    // Stopping at self before taking a sibling keeps the walk from running on into nodes after
    // this one.
    if (!node || node == self) break;
    node = node.next_sibling();
  }
  return text;
}

std::vector<XmlNode> XmlNode::Children() const {
  std::vector<XmlNode> out;
  for (pugi::xml_node child : Wrap(node_).children()) out.push_back(XmlNode(child.internal_object()));
  return out;
}

XmlNode XmlNode::FirstChild() const { return XmlNode(Wrap(node_).first_child().internal_object()); }
XmlNode XmlNode::LastChild() const { return XmlNode(Wrap(node_).last_child().internal_object()); }

XmlNode XmlNode::Child(std::string_view name) const {
  for (pugi::xml_node child : Wrap(node_).children())
    if (child.type() == pugi::node_element && name == child.name()) return XmlNode(child.internal_object());
  return {};
}

std::vector<XmlNode> XmlNode::ChildElements() const {
  std::vector<XmlNode> out;
  for (pugi::xml_node child : Wrap(node_).children())
    if (child.type() == pugi::node_element) out.push_back(XmlNode(child.internal_object()));
  return out;
}

// An attribute that is present but empty gives the same result as an absent one; with duplicates
// the first wins.
std::string XmlNode::Attribute(std::string_view name) const {
  for (pugi::xml_attribute a : Wrap(node_).attributes())
    if (name == a.name()) return a.value();
  return {};
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
// Defaulted here because destroying the unique_ptr needs the full pugi::xml_document type, which
// the header only forward-declares.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Load(std::string_view text, std::string_view sourceName, int maxDepth) {
  // A moved-from document has no tree, so one is made before loading into it again.
  if (!doc_) doc_ = std::make_unique<pugi::xml_document>();
  error_.clear();
  // pugixml parses its own copy, so text stays intact for PositionAt, and naming the encoding
  // keeps offsets in step with its bytes. Text without any element already fails here, which
  // leaves only surplus roots to look for below.
  pugi::xml_parse_result result = doc_->load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
  if (!result) {
    size_t offset = result.offset < 0 ? 0 : static_cast<size_t>(result.offset);
    error_ = std::string(sourceName) + ": " + DescribePosition(PositionAt(text, offset)) + " (byte " +
             std::to_string(offset) + "): " + result.description();
    doc_->reset();
    return false;
  }
  // pugixml accepts several top-level elements; a well-formed document has exactly one.
  int roots = 0;
  for (pugi::xml_node child : doc_->children()) {
    // The count rises for elements only: in <a/><!-- x --><b/>, a makes it 1 and passes, the
    // comment is skipped and b makes it 2.
    if (child.type() != pugi::node_element || ++roots == 1) continue;
    size_t offset = static_cast<size_t>(child.offset_debug());
    // Built before the reset, because child.name() points into the tree that reset() frees.
    error_ = std::string(sourceName) + ": " + DescribePosition(PositionAt(text, offset)) + " (byte " +
             std::to_string(offset) + "): a second root element <" + child.name() + ">";
    doc_->reset();
    return false;
  }
  // A depth equal to maxDepth is accepted: with the default, 64 levels load and 65 fail.
  if (MaxDepth(*doc_) > maxDepth) {
    error_ = std::string(sourceName) + ": elements nested deeper than " + std::to_string(maxDepth) + " levels";
    doc_->reset();
    return false;
  }
  return true;
}

std::vector<XmlNode> XmlDocument::Children() const {
  return doc_ ? XmlNode(doc_->internal_object()).Children() : std::vector<XmlNode>{};
}

XmlNode XmlDocument::LastChild() const { return doc_ ? XmlNode(doc_->last_child().internal_object()) : XmlNode(); }

XmlNode XmlDocument::DocumentElement() const {
  return doc_ ? XmlNode(doc_->document_element().internal_object()) : XmlNode();
}

}  // namespace airtime
