// The scene tree's shared state, as the frame loop sees it (not for game code).
#pragma once

#include <cstdint>

namespace engine {

class Node;

void DestroyNow(Node* _node);

namespace tree {
void SetQuitting(bool _quitting);
// Where objects that survive scene changes live.
void SetWorldRoot(Node* _root);
// True when anything changed since the last call.
bool TakeDirty();
// Changes when every subtree's drawn part must be walked again (Node::MarkDirty).
uint64_t DrawGeneration();
void StepDelayedCalls();
bool HasPendingDestroy();
void FlushDestroyed();
// Walks every active node, leaving none out for having nothing to do (tests compare the two).
void SetWalkEverything(bool _all);
// Nodes the update, sequence and late-update walks reached since the last call.
int64_t TakeNodesWalked();
// Forgets every delayed call and pending destruction (between tests).
void Reset();
}  // namespace tree

}  // namespace engine
