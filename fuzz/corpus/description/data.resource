<r><resource name="fz_xml" type="xml"><a b="c"><d/></a></resource></r>
