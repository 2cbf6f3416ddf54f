#pragma once

#include <vector>

namespace GameCore::ProtoCollections {

// The values of a repeated field of a server message: an ordinary vector with an add-all.
template <class T>
class RepeatedField : public std::vector<T> {
public:
    using std::vector<T>::vector;

    // Appends every element of rlist in order; adding a list to itself doubles it.
    void Add(const RepeatedField& rlist)
    {
        if (&rlist == this) {
            const std::vector<T> copy(rlist.begin(), rlist.end());
            this->insert(this->end(), copy.begin(), copy.end());
            return;
        }
        this->insert(this->end(), rlist.begin(), rlist.end());
    }
};

}  // namespace GameCore::ProtoCollections
