#pragma once
// A cost file of the older "V3.0" format, shared by the model's file tests
// and the cost window's open tests: the wire price ("WriePrice"), the gas
// cylinder and the wage in the older form, the machine inside "Work", no
// "CostMeter" (so the weld length stays empty).

namespace costfixture {

inline constexpr char kV3File[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Version V="V3.0">
  <Calculations>
    <Calculation>
      <OverView>
        <Name Value="Old one"/>
        <WeldLength Value="9" Type="Float"/>
        <WeldSpeed Value="30" Type="Float"/>
        <LayerCount Value="3" Type="Float"/>
        <BurnTime Value="50" Type="Float"/>
      </OverView>
      <Nahtgeo>
        <Nahtgeo Value="1" Type="Int"/>
        <Masse><a Value="4" Type="Float"/></Masse>
      </Nahtgeo>
      <Material>
        <FillerMaterial>
          <WireDiameter Value="1.0" Type="Float"/>
          <WriePrice Value="2.5" Type="Float"/>
        </FillerMaterial>
        <Gas>
          <Usage Value="12" Type="Float"/>
          <BottleSize Value="20" Type="Float"/>
          <BottlePressure Value="300" Type="Float"/>
          <BottlePrice Value="35.5" Type="Float"/>
        </Gas>
      </Material>
      <Work>
        <Salary Value="38.5" Type="Float"/>
        <Machine>
          <Purchase Value="8000" Type="Float"/>
        </Machine>
      </Work>
    </Calculation>
  </Calculations>
</Version>
)";

}  // namespace costfixture
