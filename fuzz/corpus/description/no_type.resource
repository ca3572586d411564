<r><resource name="nameless"/></r>
