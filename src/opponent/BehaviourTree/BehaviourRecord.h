#pragma once

// Base of the records the providers make for a node: its context (handed down to the nodes
// below a sequence) and its parameter record. The node that asked for a record owns it; handlers
// only borrow them for one call.
class BehaviourRecord {
public:
    BehaviourRecord() = default;
    BehaviourRecord(const BehaviourRecord&) = delete;
    BehaviourRecord& operator=(const BehaviourRecord&) = delete;
    virtual ~BehaviourRecord() = default;
};

// The record as the kind a handler expects, or null when it is another kind or none.
template <class R>
R* RecordAs(BehaviourRecord* record)
{
    return dynamic_cast<R*>(record);
}
