// Models of the load, combination and bar property tests of the model file, built in memory, and
// the shipped example models of examples/ opened for a test. Each builder empties the global model
// first and leaves it as reading its file gives it back (texts in capitals, node and bar records as
// the readers make them, crane runway beam records and crane marks made by the crane step).
// The example files themselves are the source of the examples: they are checked by hand values
// (tests/modelfile/test_examples.cpp), not generated.
#pragma once
#include <string>
#include <vector>

#include "model/globalmodel.h"
#include "tests/support/modelbuilders.h"

namespace vek::examplemodels {

// Small building blocks. AddBar gives the bar what the writer makes of a fresh bar.
using testsupport::AddNode;
TGraphLine& AddBar(std::uint16_t number, std::uint16_t start, std::uint16_t end);
TBarLoad Uniform(TBarLoadKind kind, double q1, double q2, double q3, double from = 0,
                 double to = 1);
TBarLoad Points(TBarLoadKind kind, std::vector<std::pair<double, double>> points);
TBarLoad SelfWeight(double fx, double fy, double fz);
TBarLoad Wind(TBarLoadKind kind, double width, double coefficient);
TBarLoad Crane(TBarLoadKind kind, int craneIndex);
// Adds a load to a bar in a case; crane loads go through the crane step as the reader does.
void AddLoad(std::uint16_t bar, int loadCase, const TBarLoad& load);
// Appends a load case with its name (and crane bar) and gives its combination data the kind of
// its name with that kind's default factors, as reading the case back does.
int AddCase(const std::string& name, std::uint16_t craneBar = 0);
void SetMaterial(TVlThanh& m, const std::string& name, double e, double r, double rc, double ry,
                 double unitWeight, double poisson, double alpha);

// Section fixtures of the tests (units T, M unless said otherwise).
void BuildBarPropertyModel();  // every bar property and support section
void BuildLoadModel();         // wind, two cranes, every load key, nodal loads, displacements
void BuildCombinationModel(int mode);  // four cases and combinations of mode 1, 2 or 3

// Opens a copy of the shipped example `name` (e.g. "portal-24m.vef") into the global model and
// leaves it without file names, as a model built in memory; false (with the reader's message)
// when it does not read.
bool OpenExample(const std::string& name);

struct NamedBuilder {
  const char* file;
  void (*build)();
};
// The section fixtures of tests/fixtures/modelfile, by file name.
const std::vector<NamedBuilder>& SectionFixtures();

}  // namespace vek::examplemodels
